#include "store/FormatRecordRow.h"

#include "station/DownloadParams.h"
#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/ValueText.h"
#include "station/WeatherRecord.h"

namespace {

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Month/day/two-digit year and a 12-hour time, the same on every machine:
// exported lists are compared across PCs.
QString TimeText(double time)
{
    const auto parts = OleDate::ToParts(time);
    if (!parts)
        return QStringLiteral("------------");
    const int hour12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    return QStringLiteral("%1/%2/%3 %4:%5 %6")
        .arg(TwoDigits(parts->month), TwoDigits(parts->day), TwoDigits(parts->year % 100), TwoDigits(hour12),
             TwoDigits(parts->minute), parts->hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString IntervalText(int seconds)
{
    return seconds < 60 ? QStringLiteral("%1 S").arg(seconds) : QStringLiteral("%1 M").arg(seconds / 60);
}

QString DirectionText(int degrees) { return IsNoValue(degrees) ? QStringLiteral("---") : QString::number(degrees); }

} // namespace

QStringList FormatRecordRow(int rowNumber, const WeatherRecord& record, const DownloadParams& units)
{
    using ValueTextFlags::Number;
    const auto temperature = [&](float value) { return TemperatureText(value, units.InTempUnit, Number); };
    const auto pressure = [&](float value) { return PressureText(value, units.PressureUnit, Number); };
    const auto wind = [&](float value) { return WindText(value, units.WindUnit, Number); };
    const auto rain = [&](float value) { return RainText(value, units.RainUnit, Number); };
    return {
        QString::number(rowNumber),
        TimeText(record.Time),
        IntervalText(record.Interval),
        temperature(record.InTemp),
        HumidityText(record.InHumi),
        temperature(record.OutTemp),
        HumidityText(record.OutHumi),
        pressure(record.RelPressure),
        pressure(record.AbsPressure),
        wind(record.Wind),
        wind(record.Gust),
        DirectionText(record.WindDirection),
        temperature(record.DewPoint),
        temperature(record.WindChill),
        rain(record.RainDay),
        rain(record.RainWeek),
        rain(record.RainMonth),
        rain(record.RainYear),
        rain(record.RainTotals),
        LightText(record.Light, units.LightUnit, Number),
        UVIndexText(record.UV),
    };
}
