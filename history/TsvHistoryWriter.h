#pragma once

#include "history/HistoryRowWriter.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

class QIODevice;

// Writes the history list as tab-separated UTF-16 little-endian text: the
// byte-order mark, the header line, then each row with a blank before every
// cell; every line ends with CR LF; nothing is quoted or escaped.
// Lines are gathered in a buffer and written in large pieces.
class TsvHistoryWriter : public HistoryRowWriter {
public:
    explicit TsvHistoryWriter(QIODevice& device);
    // As an export's writer: Begin writes these headers.
    TsvHistoryWriter(QIODevice& device, QStringList headers);

    bool Begin() override;
    bool Finish() override;

    void WriteHeader(const QStringList& headers);
    void WriteRow(const QStringList& cells) override;
    // Writes what is still buffered; a device that refuses data keeps its error.
    void Flush();

private:
    void Append(QStringView text);
    // Makes room for `units` more UTF-16 units; returns where they go.
    char* Grow(qsizetype units);
    static char* Put(char* out, QStringView text);
    void EndLine();

    QIODevice& m_device;
    QStringList m_headers;
    QByteArray m_buffer;
};
