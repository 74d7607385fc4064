#include "store/PossibleRecordValues.h"

#include "station/NoValue.h"
#include "store/RecordFields.h"

#include <array>
#include <cmath>

namespace PossibleRecordValues {
namespace {

namespace F = RecordFields;

struct Range {
    std::string_view column;
    double lowest;
    double highest;
};

// From the decoder: 9-bit wind in tenths, 12-bit temperatures kept within
// -40..60, humidities 1..99, a 24-bit light in tenths, a 16-bit UV, the
// absolute pressure within 300..2000 and the relative one off it by the
// console's offset; derived values within what their formulas give for
// those; rain counters of up to 131070 tenths; times within this century.
constexpr double kOleYear2000 = 36526.0;
constexpr double kOleYear2100 = 73051.0;
constexpr double kMostRain = 1.0e6; // mm: more than any place gets in centuries
constexpr std::array kRanges = {
    Range{F::Time, kOleYear2000, kOleYear2100},
    Range{F::InHumi, 1, 99},
    Range{F::OutHumi, 1, 99},
    Range{F::WindDirection, 0, 510},
    Range{F::InTemp, -40, 60},
    Range{F::OutTemp, -40, 60},
    Range{F::Wind, 0, 51.0},
    Range{F::Gust, 0, 51.0},
    Range{F::DewPoint, -100, 80},
    Range{F::WindChill, -100, 80},
    Range{F::RelPressure, 0, 4000},
    Range{F::AbsPressure, 300, 2000},
    Range{F::Rain, 0, 13107.0},
    Range{F::RainDay, 0, kMostRain},
    Range{F::RainWeek, 0, kMostRain},
    Range{F::RainMonth, 0, kMostRain},
    Range{F::RainYear, 0, kMostRain},
    Range{F::RainTotals, 0, kMostRain},
    Range{F::Light, 0, 1677721.5},
    Range{F::UV, 0, 65535},
};

} // namespace

bool Possible(std::string_view column, const QVariant& value)
{
    if (value.isNull())
        return true;
    const double number = value.toDouble();
    if (number == kNoValue)
        return true;
    for (const Range& range : kRanges)
        if (range.column == column)
            return std::isfinite(number) && number >= range.lowest && number <= range.highest;
    return true;
}

} // namespace PossibleRecordValues
