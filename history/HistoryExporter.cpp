#include "history/HistoryExporter.h"

#include "history/HistoryRowSource.h"
#include "history/HistoryRowWriter.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int kRowsPerPiece = 1000;

} // namespace

HistoryExportFormat HistoryExportRequest::FormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const HistoryExportFormatDescription& description : HistoryExportFormats()) {
        if (suffix == description.suffix)
            return description.format;
    }
    return HistoryExportFormat::Pdf;
}

HistoryExporter::HistoryExporter(HistoryExportRequest request) : m_request(std::move(request))
{
}

HistoryExportResult HistoryExporter::Run(HistoryRowSource& rows)
{
    const HistoryExportFormatDescription& format = DescriptionOf(m_request.format);
    if (format.needsRows && rows.RowCount() == 0)
        return {HistoryExportResult::Status::NothingToWrite, {}};

    QSaveFile file(m_request.path);
    if (!file.open(QIODevice::WriteOnly))
        return HistoryExportResult::Failure(file.errorString());

    const std::unique_ptr<HistoryRowWriter> writer = format.makeWriter(file, m_request);
    if (!writer->Begin())
        return HistoryExportResult::Failure(file.errorString());
    HistoryExportResult result = WriteRows(rows, file, *writer);
    if (!writer->Finish() && result.status == HistoryExportResult::Status::Written)
        result = HistoryExportResult::Failure(file.errorString());

    if (result.status != HistoryExportResult::Status::Written) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return HistoryExportResult::Failure(file.errorString());
    return result;
}

HistoryExportResult HistoryExporter::WriteRows(HistoryRowSource& rows, const QFileDevice& file,
                                               HistoryRowWriter& writer)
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
