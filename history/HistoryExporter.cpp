#include "history/HistoryExporter.h"

#include "history/HistoryRowSource.h"
#include "history/PdfHistoryWriter.h"
#include "history/TsvHistoryWriter.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int kRowsPerPiece = 1000;

} // namespace

HistoryExportFormat HistoryExportRequest::FormatForPath(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("csv") ? HistoryExportFormat::Tsv : HistoryExportFormat::Pdf;
}

HistoryExporter::HistoryExporter(HistoryExportRequest request) : m_request(std::move(request))
{
}

HistoryExportResult HistoryExporter::Run(HistoryRowSource& rows)
{
    const bool pdf = m_request.format == HistoryExportFormat::Pdf;
    if (pdf && rows.RowCount() == 0)
        return {HistoryExportResult::Status::NothingToWrite, {}};

    QSaveFile file(m_request.path);
    if (!file.open(QIODevice::WriteOnly))
        return HistoryExportResult::Failure(file.errorString());

    HistoryExportResult result;
    if (pdf) {
        PdfHistoryWriter writer(file, m_request.headers.pdf, m_request.pdfFont);
        if (!writer.Begin())
            return HistoryExportResult::Failure(file.errorString());
        result = WriteRows(rows, file, writer);
        if (!writer.Finish() && result.status == HistoryExportResult::Status::Written)
            result = HistoryExportResult::Failure(file.errorString());
    } else {
        TsvHistoryWriter writer(file);
        writer.WriteHeader(m_request.headers.list);
        result = WriteRows(rows, file, writer);
        writer.Flush();
    }

    if (result.status != HistoryExportResult::Status::Written) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return HistoryExportResult::Failure(file.errorString());
    return result;
}

template <typename Writer>
HistoryExportResult HistoryExporter::WriteRows(HistoryRowSource& rows, const QFileDevice& file, Writer& writer)
{
    const long long rowCount = rows.RowCount();
    long long written = 0;
    while (true) {
        if (m_cancelled)
            return {HistoryExportResult::Status::Cancelled, {}};
        const auto read = rows.ReadNext(kRowsPerPiece, [&writer](const QStringList& cells) { writer.WriteRow(cells); });
        if (!read)
            return HistoryExportResult::HistoryUnreadable();
        if (*read == 0)
            return {};
        if (file.error() != QFileDevice::NoError)
            return HistoryExportResult::Failure(file.errorString());
        written += *read;
        if (m_progress)
            m_progress(written, rowCount);
    }
}
