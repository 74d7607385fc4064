#include "history/HistoryExportFormats.h"

#include "history/HistoryExporter.h"
#include "history/PdfHistoryWriter.h"
#include "history/TsvHistoryWriter.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

std::unique_ptr<HistoryRowWriter> MakeTsvWriter(QIODevice& device, const HistoryExportRequest& request)
{
    return std::make_unique<TsvHistoryWriter>(device, request.headers.list);
}

std::unique_ptr<HistoryRowWriter> MakePdfWriter(QIODevice& device, const HistoryExportRequest& request)
{
    return std::make_unique<PdfHistoryWriter>(device, request.headers.pdf, request.pdfFont);
}

constexpr std::array kFormats = {
    HistoryExportFormatDescription{HistoryExportFormat::Tsv, QLatin1StringView("tsv"), QLatin1StringView("csv"), false,
                                   &MakeTsvWriter},
    HistoryExportFormatDescription{HistoryExportFormat::Pdf, QLatin1StringView("pdf"), QLatin1StringView("pdf"), true,
                                   &MakePdfWriter},
};

} // namespace

std::span<const HistoryExportFormatDescription> HistoryExportFormats()
{
    return kFormats;
}

const HistoryExportFormatDescription& DescriptionOf(HistoryExportFormat format)
{
    const auto found
        = std::find_if(kFormats.begin(), kFormats.end(),
                       [format](const HistoryExportFormatDescription& row) { return row.format == format; });
    if (found == kFormats.end())
        throw std::invalid_argument("history export format without a description");
    return *found;
}

const HistoryExportFormatDescription* HistoryExportFormatByKey(QLatin1StringView key)
{
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [key](const HistoryExportFormatDescription& row) { return row.key == key; });
    return found == kFormats.end() ? nullptr : &*found;
}
