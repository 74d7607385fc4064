#include "store/HistoryRecordDecoder.h"

#include "station/NoValue.h"
#include "station/Units.h"

namespace {

constexpr int kNine = 511;

float Tenths(std::uint32_t raw)
{
    return static_cast<float>(raw) / 10.0F;
}

std::int32_t Humidity(std::uint8_t raw)
{
    return raw >= 1 && raw <= 99 ? raw : kNoValueInt;
}

float Temperature(int raw)
{
    const float celsius = static_cast<float>(raw - 400) / 10.0F;
    return celsius >= -40.0F && celsius <= 60.0F ? celsius : kNoValue;
}

} // namespace

WeatherRecord DecodeHistoryRecord(std::span<const std::uint8_t, 18> b, float liveRelPressure, float liveAbsPressure)
{
    WeatherRecord record;
    const int direction = b[1] | ((b[0] & 0x01) << 8);
    const int wind = b[2] | ((b[0] & 0x02) << 7);
    const int gust = b[3] | ((b[0] & 0x04) << 6);
    record.WindDirection = direction == kNine ? kNoValueInt : direction;
    record.Wind = wind == kNine ? kNoValue : Tenths(static_cast<std::uint32_t>(wind));
    record.Gust = gust == kNine ? kNoValue : Tenths(static_cast<std::uint32_t>(gust));

    // The console's overflow bit stands for 65535, not 65536.
    record.Rcount = (b[4] | (b[5] << 8)) + ((b[0] & 0x10) != 0 ? 65535 : 0);

    record.InHumi = Humidity(b[6]);
    record.OutHumi = Humidity(b[7]);
    record.InTemp = Temperature(b[8] | ((b[9] & 0x0F) << 8));
    record.OutTemp = Temperature(b[10] | ((b[9] >> 4) << 8));

    const std::uint32_t pressure = b[11] | (b[12] << 8);
    if (pressure == 0xFFFF) {
        record.AbsPressure = record.RelPressure = kNoValue;
    } else {
        record.AbsPressure = Tenths(pressure);
        const bool offsetKnown = !IsNoValue(liveRelPressure) && !IsNoValue(liveAbsPressure);
        record.RelPressure = offsetKnown ? record.AbsPressure + (liveRelPressure - liveAbsPressure) : kNoValue;
        if (record.AbsPressure < 300.0F || record.AbsPressure > 2000.0F)
            record.AbsPressure = kNoValue;
    }

    const std::uint32_t light = b[13] | (b[14] << 8) | (static_cast<std::uint32_t>(b[15]) << 16);
    record.Light = light == 0xFFFFFF ? kNoValue : Tenths(light);
    const std::uint32_t uv = b[16] | (b[17] << 8);
    record.UV = uv == 0xFFFF ? kNoValue : static_cast<float>(uv);

    record.DewPoint = DewPoint(record.OutTemp, record.OutHumi);
    record.WindChill = WindChill(record.OutTemp, record.Wind);
    return record;
}
