#include "store/RecordTimeChecks.h"

#include "station/OleDate.h"
#include "store/HistoryMemory.h"
#include "store/SyncReport.h"

#include <cmath>

namespace RecordTimeChecks {

std::optional<int> ConsoleClockMinutes(double newestRecord, std::int32_t intervalSeconds, double pcNow)
{
    constexpr double kMinutesPerDay = 24.0 * 60.0;
    const double earliest = (newestRecord - pcNow) * kMinutesPerDay;
    const double latest = earliest + intervalSeconds / 60.0;
    // A newest record more than a day away tells of a memory that stopped
    // being written (or was laid out elsewhere), not of the clock.
    if (std::abs(earliest) > kMinutesPerDay)
        return std::nullopt;
    if (earliest > kToleratedMinutes)
        return static_cast<int>(std::lround(earliest));
    if (latest < -kToleratedMinutes)
        return static_cast<int>(std::lround(latest));
    return std::nullopt;
}

void CountOddTimes(std::span<const WeatherRecord> records, double pcNow, std::optional<double> newestStored,
                   SyncReport& report)
{
    using namespace HistoryMemory;
    for (const WeatherRecord& record : records) {
        if (record.Time > OleDate::AddSeconds(pcNow, record.Interval))
            ++report.datedAhead;
        const double ring = static_cast<double>(kPages * kRecordsPerPage) * record.Interval;
        if (newestStored && record.Time < OleDate::AddSeconds(*newestStored, -ring))
            ++report.datedBeforeRing;
    }
}

} // namespace RecordTimeChecks
