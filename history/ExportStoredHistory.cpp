#include "history/ExportStoredHistory.h"

#include "history/StoredHistoryRows.h"
#include "store/CRecordStore.h"

HistoryExportResult ExportStoredHistory(HistoryExporter& exporter, const QString& databasePath, MessageBoxes& boxes,
                                        HistoryRange range, const DownloadParams& units,
                                        std::optional<long long> rowCount)
{
    CRecordStore store(boxes);
    if (store.OpenToRead(databasePath) != 0)
        return HistoryExportResult::HistoryUnreadable();
    if (!rowCount)
        rowCount = store.CountRange(range.from, range.to);
    if (!rowCount)
        return HistoryExportResult::HistoryUnreadable();
    StoredHistoryRows rows(store, range, units, *rowCount);
    return exporter.Run(rows);
}
