#include "link/WriteRainTotalsJob.h"

#include "station/NoValue.h"

#include <array>
#include <cmath>

namespace {

// Rain that may fall between the write and the read back, in 0.1 mm.
constexpr double kRainMeanwhile = 10.0;

// Whether the totals read (mm) are those written (0.1 mm, as the dialog
// prepares them); a total written as no value is not compared.
bool Kept(const WeatherRecord& written, const WeatherRecord& read)
{
    constexpr std::array kTotals{&WeatherRecord::RainDay, &WeatherRecord::RainWeek, &WeatherRecord::RainMonth,
                                 &WeatherRecord::RainYear, &WeatherRecord::RainTotals};
    for (float WeatherRecord::*total : kTotals) {
        if (IsNoValue(written.*total))
            continue;
        if (IsNoValue(read.*total))
            return false;
        // The console keeps whole tenths: the written value rounded as it was sent.
        const double sent = std::floor(static_cast<double>(written.*total) + 0.5);
        const double reported = std::round(static_cast<double>(read.*total) * 10.0);
        if (reported < sent || reported > sent + kRainMeanwhile)
            return false;
    }
    return true;
}

} // namespace

bool WriteRainTotalsJob::Operate(const std::stop_token& stop)
{
    if (!WithOneRetry(stop, [this] { return Writer().WriteRainTotals(Block()); }))
        return false;
    if (Block().SkipRainWrite != 0)
        return true; // nothing was sent
    StationData read = Block();
    return Reader().ReadCurrent(read) && Kept(Block().Current, read.Current);
}
