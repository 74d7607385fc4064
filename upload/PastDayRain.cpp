#include "upload/PastDayRain.h"

#include <algorithm>
#include <cmath>

namespace {

// Records further apart than an interval and a half leave one out at least:
// a console clock set by a few seconds does not.
bool IsGap(const RecordRain& before, qint64 untilUtc, qint64 intervalSeconds)
{
    return 2 * (untilUtc - before.utcSeconds) > 3 * intervalSeconds;
}

} // namespace

std::optional<double> PastDayRain(std::span<const RecordRain> records, qint64 nowUtc, double liveRainTotal)
{
    const qint64 dayStart = nowUtc - kPastDaySeconds;
    const auto first = std::find_if(records.begin(), records.end(),
                                    [dayStart](const RecordRain& record) { return record.utcSeconds > dayStart; });
    if (first == records.begin())
        return std::nullopt;
    const RecordRain* newest = &*(first - 1);
    // The newest record at the day's start or before it must be close to it:
    // the rain of the one after it then falls in the day's first interval.
    if (IsGap(*newest, dayStart, newest->intervalSeconds))
        return std::nullopt;
    double rain = 0.0;
    for (auto record = first; record != records.end(); ++record) {
        if (IsGap(*newest, record->utcSeconds, std::max(newest->intervalSeconds, record->intervalSeconds)))
            return std::nullopt;
        rain += record->rain;
        newest = &*record;
    }
    const long long liveCounter = std::llround(liveRainTotal * 10.0);
    if (!newest->counter || liveCounter < *newest->counter)
        return std::nullopt;
    return rain + static_cast<double>(liveCounter - *newest->counter) * 0.1;
}
