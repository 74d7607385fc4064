#pragma once

#include <QLatin1StringView>

#include <memory>
#include <span>

class HistoryRowWriter;
class QIODevice;
struct HistoryExportRequest;

// The formats the history list exports to. A new one is a value here, its
// writer (a HistoryRowWriter) and its row in HistoryExportFormats.cpp.
enum class HistoryExportFormat { Tsv, Pdf };

struct HistoryExportFormatDescription {
    HistoryExportFormat format;
    QLatin1StringView key;    // skyrill-cli export --format
    QLatin1StringView suffix; // the file name's ending, also the save dialog's filter
    bool needsRows;           // an empty range writes no file
    std::unique_ptr<HistoryRowWriter> (*makeWriter)(QIODevice& device, const HistoryExportRequest& request);
};

// Every format, the one a file name without a known ending gets last.
std::span<const HistoryExportFormatDescription> HistoryExportFormats();
const HistoryExportFormatDescription& DescriptionOf(HistoryExportFormat format);
// The format of that --format key; nullptr when there is none.
const HistoryExportFormatDescription* HistoryExportFormatByKey(QLatin1StringView key);
