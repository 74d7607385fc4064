#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

// The UtcOffset of a record whose offset nobody worked out: the store gives
// it the one the zone's rules give its time alone.
inline constexpr std::int32_t kUnknownUtcOffset = std::numeric_limits<std::int32_t>::min();

// One record of all quantities in base units (°C, %, hPa, m/s, mm, lux,
// degrees). The same structure is a set of live readings, a history record and
// a database row. Its 128-byte image is what the history download spools to
// its temporary file, so the layout is fixed.
struct WeatherRecord {
    double Time = 0.0;         // date-time of a history record
    std::int32_t Interval = 0; // recording interval, seconds
    float InTemp = 0.0F;
    std::int32_t InHumi = 0;
    float OutTemp = 0.0F;
    std::int32_t OutHumi = 0;
    float RelPressure = 0.0F;
    float AbsPressure = 0.0F;
    float Wind = 0.0F;
    float Gust = 0.0F;
    std::int32_t WindDirection = 0;
    float DewPoint = 0.0F;
    float WindChill = 0.0F;
    float Rain = 0.0F;       // rain of the record's interval
    std::int32_t Rcount = 0; // console rain counter
    float RainDay = 0.0F;
    float RainWeek = 0.0F;
    float RainMonth = 0.0F;
    float RainYear = 0.0F;
    float RainTotals = 0.0F;
    float RainRate = 0.0F;
    float HeatIndex = 0.0F;
    float Light = 0.0F;
    float UV = 0.0F;
    std::int32_t UVI = 0;
    std::int32_t No = 0; // running number within one download
    // What the PC's time zone made of Time when the record was downloaded
    // (see store/LocalTimeOffsets.h): minutes east of UTC (kUnknownUtcOffset
    // for a record no download has seen), and a LocalTimeKind.
    std::int32_t UtcOffset = kUnknownUtcOffset;
    std::int32_t LocalTimeKind = 0;
    std::int32_t Spare = 0;
    std::int32_t Page = 0;   // console memory page of a history record
    std::int32_t PageNo = 0; // position within that page

    // Every quantity set to the no-value marker; time fields untouched.
    void SetAllMissing();
};

static_assert(sizeof(WeatherRecord) == 128);
static_assert(std::is_trivially_copyable_v<WeatherRecord>);
