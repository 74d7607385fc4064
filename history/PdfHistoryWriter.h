#pragma once

#include "history/HistoryHeaders.h"
#include "history/HistoryRowWriter.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

class QIODevice;

// Draws the history list as PDF pages of 91 rows under a grid and two-line
// column headers. Rows are drawn as they come, so a long list never has to
// be held in memory.
class PdfHistoryWriter : public HistoryRowWriter {
public:
    PdfHistoryWriter(QIODevice& device, const std::array<PdfHeaderCell, kHistoryColumnCount>& headers,
                     const QFont& font);
    ~PdfHistoryWriter() override;
    PdfHistoryWriter(const PdfHistoryWriter&) = delete;
    PdfHistoryWriter& operator=(const PdfHistoryWriter&) = delete;

    // False when the document could not be started on the device.
    bool Begin() override;
    void WriteRow(const QStringList& cells) override;
    // Ends the document; false when it could not be completed.
    bool Finish() override;

    // The font the page asks for: the Chinese interface's own, otherwise the serif of the tables.
    static QFont PageFont(bool chineseInterface);

private:
    void StartPage();
    void DrawGrid();
    void DrawHeaders();
    void DrawText(double x, double baseline, const QString& text);

    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::array<PdfHeaderCell, kHistoryColumnCount> m_headers;
    QFont m_font;
    int m_lineOnPage = 0;
    bool m_firstPage = true;
};
