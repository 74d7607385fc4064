#pragma once

#include "history/HistoryExporter.h"
#include "history/HistoryRange.h"

class MessageBoxes;
struct DownloadParams;

// Exports the rows of a range as the history list shows them, reading them
// from the database file on the calling thread through a store of its own.
// rowCount: the rows listed (nothing: all rows of the range now).
HistoryExportResult ExportStoredHistory(HistoryExporter& exporter, const QString& databasePath, MessageBoxes& boxes,
                                        HistoryRange range, const DownloadParams& units,
                                        std::optional<long long> rowCount = std::nullopt);
