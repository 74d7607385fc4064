#include "tools/simulator/HistoryLayout.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int kPages = 111;
constexpr int kRecordsPerPage = 32;
} // namespace

HistoryLayout HistoryLayout::FullRing(const QDateTime& firstRecordTime)
{
    return {.oldestPage = 2,
            .newestPage = kPages,
            .recordsInNewestPage = kRecordsPerPage,
            .firstRecordTime = firstRecordTime};
}

int HistoryLayout::PagesInUse() const
{
    return newestPage >= oldestPage ? newestPage - oldestPage + 1 : kPages - oldestPage + 1 + newestPage;
}

int HistoryLayout::RecordCount() const
{
    return (PagesInUse() - 1) * kRecordsPerPage + recordsInNewestPage;
}

HistoryRecord HistoryLayout::SyntheticRecord(int index)
{
    // One "day" every 288 records (5-minute interval).
    const double phase = 2.0 * std::numbers::pi * (index % 288) / 288.0;
    const double sunlight = std::max(0.0, -std::cos(phase));
    HistoryRecord record;
    record.InTemp = 21.0 + 1.5 * std::sin(phase);
    record.OutTemp = 10.0 - 6.0 * std::cos(phase);
    record.InHumi = 45 + static_cast<int>(std::lround(5.0 * std::cos(phase)));
    record.OutHumi = 70 + static_cast<int>(std::lround(15.0 * std::cos(phase)));
    record.AbsPressure = 1005.0 + 3.0 * std::sin(index / 700.0);
    record.Wind = 2.0 + 1.5 * sunlight;
    record.Gust = 3.5 + 2.5 * sunlight;
    record.WindDirection = (200 + index) % 360;
    record.SetRainTotal(static_cast<std::uint32_t>(index / 4));
    record.Light = 40000.0 * sunlight;
    record.UV = static_cast<int>(std::lround(2500.0 * sunlight));
    return record;
}
