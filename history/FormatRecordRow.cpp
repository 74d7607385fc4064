#include "history/FormatRecordRow.h"

#include "station/DownloadParams.h"
#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/ValueText.h"
#include "station/WeatherRecord.h"

namespace {

void PutTwoDigits(char* out, int value)
{
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// Month/day/two-digit year and a 12-hour time, the same on every machine:
// exported lists are compared across PCs. Put together in place, since an
// export formats hundreds of thousands of these.
QString TimeText(double time)
{
    const auto parts = OleDate::ToParts(time);
    if (!parts)
        return QStringLiteral("------------");
    const int hour12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    char text[] = "MM/DD/YY hh:mm AM";
    PutTwoDigits(text, parts->month);
    PutTwoDigits(text + 3, parts->day);
    PutTwoDigits(text + 6, parts->year % 100);
    PutTwoDigits(text + 9, hour12);
    PutTwoDigits(text + 12, parts->minute);
    text[15] = parts->hour < 12 ? 'A' : 'P';
    return QString::fromLatin1(text, sizeof text - 1);
}

QString IntervalText(int seconds)
{
    return seconds < 60 ? QStringLiteral("%1 S").arg(seconds) : QStringLiteral("%1 M").arg(seconds / 60);
}

QString DirectionText(int degrees)
{
    return IsNoValue(degrees) ? QStringLiteral("---") : QString::number(degrees);
}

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
