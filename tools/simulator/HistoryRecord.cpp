#include "tools/simulator/HistoryRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNoWind = 511;          // 9-bit fields
constexpr int kNoTemperature = 0x7FF; // 12-bit fields
constexpr int kTemperatureOffset = 400;

// A reading scaled and clamped into a field, short of the field's "no value" pattern.
int Field(std::optional<double> value, double scale, int offset, int noValue)
{
    if (!value)
        return noValue;
    const long raw = std::lround(*value * scale) + offset;
    return static_cast<int>(std::clamp<long>(raw, 0, noValue - 1));
}

int Field(std::optional<int> value, int noValue)
{
    return value ? std::clamp(*value, 0, noValue - 1) : noValue;
}

std::uint8_t Low(int value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

} // namespace

void HistoryRecord::SetRainTotal(std::uint32_t tenthsOfMm)
{
    RainOverflow = tenthsOfMm > 0xFFFF;
    RainCounter = static_cast<std::uint16_t>(RainOverflow ? tenthsOfMm - kOverflowStep : tenthsOfMm);
}

std::array<std::uint8_t, HistoryRecord::kSize> HistoryRecord::Encode() const
{
    const int direction = Field(WindDirection, kNoWind);
    const int wind = Field(Wind, 10.0, 0, kNoWind);
    const int gust = Field(Gust, 10.0, 0, kNoWind);
    const int inTemp = Field(InTemp, 10.0, kTemperatureOffset, kNoTemperature);
    const int outTemp = Field(OutTemp, 10.0, kTemperatureOffset, kNoTemperature);
    const int pressure = Field(AbsPressure, 10.0, 0, 0xFFFF);
    const int light = Field(Light, 10.0, 0, 0xFFFFFF);
    const int uv = Field(UV, 0xFFFF);

    std::array<std::uint8_t, kSize> bytes{};
    bytes[0] = static_cast<std::uint8_t>((direction >> 8) | ((wind >> 8) << 1) | ((gust >> 8) << 2)
                                         | (RainOverflow ? 0x10 : 0));
    bytes[1] = Low(direction);
    bytes[2] = Low(wind);
    bytes[3] = Low(gust);
    bytes[4] = Low(RainCounter);
    bytes[5] = Low(RainCounter >> 8);
    bytes[6] = static_cast<std::uint8_t>(Field(InHumi, 0xFF));
    bytes[7] = static_cast<std::uint8_t>(Field(OutHumi, 0xFF));
    bytes[8] = Low(inTemp);
    bytes[9] = static_cast<std::uint8_t>((inTemp >> 8) | ((outTemp >> 8) << 4));
    bytes[10] = Low(outTemp);
    bytes[11] = Low(pressure);
    bytes[12] = Low(pressure >> 8);
    bytes[13] = Low(light);
    bytes[14] = Low(light >> 8);
    bytes[15] = Low(light >> 16);
    bytes[16] = Low(uv);
    bytes[17] = Low(uv >> 8);
    return bytes;
}
