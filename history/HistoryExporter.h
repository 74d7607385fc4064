#pragma once

#include "history/HistoryExportFormats.h"
#include "history/HistoryHeaders.h"

#include <QFont>
#include <QString>

#include <atomic>
#include <functional>

class HistoryRowSource;
class HistoryRowWriter;
class QFileDevice;

struct HistoryExportRequest {
    QString path;
    HistoryExportFormat format = HistoryExportFormat::Tsv;
    HistoryHeaders headers;
    QFont pdfFont;

    // The format whose suffix the file name ends in, exactly ("CSV" is not "csv"); a PDF otherwise.
    static HistoryExportFormat FormatForPath(const QString& path);
};

struct HistoryExportResult {
    enum class Status {
        Written,
        NothingToWrite, // a PDF needs at least one row
        Cancelled,
        Failed,
    };
    Status status = Status::Written;
    QString error; // why it failed, for the user

    static HistoryExportResult Failure(const QString& error) { return {Status::Failed, error}; }
    // The database could not be read (the store has shown why).
    static HistoryExportResult HistoryUnreadable()
    {
        return Failure(QStringLiteral("The history database could not be read."));
    }
};

// Writes the listed history rows to a file. The file appears only when it is
// complete: it is written beside the target under another name and renamed
// at the end, so a failed or cancelled export leaves no partial file behind
// and an existing file stays as it was.
class HistoryExporter {
public:
    using ProgressHandler = std::function<void(long long rowsWritten, long long rowCount)>;

    explicit HistoryExporter(HistoryExportRequest request);

    // Called from the thread that runs the export, after each piece of rows.
    void SetProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // Runs on any thread; reads the rows from the source and writes the file.
    HistoryExportResult Run(HistoryRowSource& rows);
    // From any thread: the running export stops at its next piece of rows.
    void Cancel() { m_cancelled = true; }

private:
    HistoryExportResult WriteRows(HistoryRowSource& rows, const QFileDevice& file, HistoryRowWriter& writer);

    HistoryExportRequest m_request;
    ProgressHandler m_progress;
    std::atomic_bool m_cancelled = false;
};
