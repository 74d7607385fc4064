#include "tools/simulator/ItemList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ItemList {
namespace {

using enum ItemCode;

constexpr std::array kCurrentItems{InTemp,   InHumi,        OutTemp,  OutHumi,   RelPressure, AbsPressure, Wind,
                                   Gust,     WindDirection, DewPoint, WindChill, RainDay,     RainWeek,    RainMonth,
                                   RainYear, RainTotals,    RainRate, HeatIndex, Light,       UV,          UVI};
constexpr std::array kMaxRecordItems{InTemp,   InHumi,    OutTemp,  OutHumi,   RelPressure, AbsPressure,
                                     Wind,     Gust,      DewPoint, HeatIndex, RainRate,    RainDay,
                                     RainWeek, RainMonth, RainYear, Light,     UV,          UVI};
// Wind chill last: it starts at byte 19, inside the 20 bytes the program decodes.
constexpr std::array kMinRecordItems{InTemp, InHumi, OutTemp, OutHumi, RelPressure, AbsPressure, DewPoint, WindChill};
constexpr std::array kDayMaxItems{InTemp, InHumi,   OutTemp,   OutHumi,  RelPressure, AbsPressure, Wind,
                                  Gust,   DewPoint, HeatIndex, RainRate, Light,       UV,          UVI};
constexpr std::array kDayMinItems{InTemp, InHumi, OutTemp, OutHumi, RelPressure, AbsPressure, DewPoint, WindChill};

enum class Scale { Tenths, Whole };

struct Format {
    int width;
    bool isSigned;
    Scale scale;
};

Format FormatOf(ItemCode code)
{
    switch (code) {
    case InTemp:
    case OutTemp:
    case DewPoint:
    case WindChill:
    case HeatIndex: return {2, true, Scale::Tenths};
    case InHumi:
    case OutHumi:
    case UVI: return {1, false, Scale::Whole};
    case WindDirection: return {2, false, Scale::Whole};
    case AbsPressure:
    case RelPressure:
    case Wind:
    case Gust:
    case UV: return {2, false, Scale::Tenths};
    case RainRate:
    case RainDay:
    case RainWeek:
    case RainMonth:
    case RainYear:
    case RainTotals:
    case Light: return {4, false, Scale::Tenths};
    }
    return {1, false, Scale::Whole};
}

// The console's pattern for "no reading" in a value of this format.
std::vector<std::uint8_t> MissingCode(const Format& format)
{
    if (format.isSigned)
        return {0x7F, 0xFF};
    if (format.width == 4)
        return {0x00, 0xFF, 0xFF, 0xFF};
    return std::vector<std::uint8_t>(static_cast<std::size_t>(format.width), 0xFF);
}

} // namespace

std::span<const ItemCode> ItemsOf(std::uint8_t command)
{
    switch (command) {
    case kCurrent: return kCurrentItems;
    case kMaxRecord: return kMaxRecordItems;
    case kMinRecord: return kMinRecordItems;
    case kDayMax: return kDayMaxItems;
    case kDayMin: return kDayMinItems;
    default: return {};
    }
}

bool IsTimeStamped(std::uint8_t command)
{
    return command == kDayMax || command == kDayMin;
}

std::vector<std::uint8_t> EncodeValue(ItemCode code, std::optional<double> value)
{
    const Format format = FormatOf(code);
    if (!value)
        return MissingCode(format);

    const double scaled = format.scale == Scale::Tenths ? *value * 10.0 : *value;
    // Clamped short of the missing codes, so a real reading never reads as "none".
    const std::int64_t lowest = format.isSigned ? -32768 : 0;
    const std::int64_t highest = format.isSigned ? 0x7FFE
        : format.width == 4                      ? 0xFFFFFE
                                                 : (1 << (8 * format.width)) - 2;
    const std::int64_t raw = std::clamp<std::int64_t>(std::llround(scaled), lowest, highest);
    const auto bits = static_cast<std::uint64_t>(raw);

    std::vector<std::uint8_t> bytes;
    for (int shift = 8 * (format.width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    return bytes;
}

std::vector<std::uint8_t> Encode(std::uint8_t command, const ItemSet& set)
{
    const bool timeStamped = IsTimeStamped(command);
    std::vector<std::uint8_t> list;
    for (const ItemCode code : ItemsOf(command)) {
        const auto number = static_cast<std::uint8_t>(code);
        list.push_back(timeStamped ? static_cast<std::uint8_t>(number + kTimeStampedItem) : number);
        const auto value = EncodeValue(code, set.Value(code));
        list.insert(list.end(), value.begin(), value.end());
        if (timeStamped) {
            list.push_back(set.Hour(code));
            list.push_back(set.Minute(code));
        }
    }
    return list;
}

} // namespace ItemList
