#include "station/ValueText.h"

#include "station/FixedPointText.h"
#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/StationData.h"
#include "station/Units.h"

#include <QLocale>

namespace {

const QString kMissingNumber = QStringLiteral("--.-");
const QString kMissingWhole = QStringLiteral("--");

QString Compose(const QString& number, const QString& label, int flags)
{
    QString text;
    if ((flags & ValueTextFlags::Number) != 0)
        text = number;
    if ((flags & ValueTextFlags::Unit) != 0) {
        if ((flags & ValueTextFlags::Number) != 0)
            text += QLatin1Char(' ');
        text += label;
    }
    return text;
}

// Numbers always with a decimal point, whatever the locale: the console shows them so.
QString Decimal(float value, int decimals)
{
    return IsNoValue(value) ? kMissingNumber : FixedPointText(value, decimals);
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

const char* Meridiem(int hour)
{
    return hour < 12 ? "AM" : "PM";
}

int TwelveHourClock(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

} // namespace

TimeFormat ConsoleTimeFormat(const StationData& block)
{
    return (block.RawSetting(0x14) & 0x01) != 0 ? TimeFormat::TwelveHour : TimeFormat::TwentyFourHour;
}

QString TemperatureUnitLabel(int unit)
{
    return unit == UnitCode::Fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
}

QString PressureUnitLabel(int unit)
{
    switch (unit) {
    case UnitCode::InchOfMercury: return QStringLiteral("inHg");
    case UnitCode::MillimetreOfMercury: return QStringLiteral("mmHg");
    default: return QStringLiteral("hpa");
    }
}

QString WindUnitLabel(int unit)
{
    switch (unit) {
    case UnitCode::KilometresPerHour: return QStringLiteral("km/h");
    case UnitCode::Knot: return QStringLiteral("knot");
    case UnitCode::MilesPerHour: return QStringLiteral("mph");
    case UnitCode::Beaufort: return QStringLiteral("bft");
    default: return QStringLiteral("m/s");
    }
}

QString RainUnitLabel(int unit)
{
    return unit == UnitCode::Inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

QString LightUnitLabel(int unit)
{
    switch (unit) {
    case UnitCode::FootCandle: return QStringLiteral("fc");
    case UnitCode::WattsPerSquareMetre: return QStringLiteral("W/M2");
    default: return QStringLiteral("lux");
    }
}

QString TemperatureText(float celsius, int unit, int flags)
{
    return Compose(Decimal(ConvertTemperature(celsius, unit), 1), TemperatureUnitLabel(unit), flags);
}

QString PressureText(float hectopascal, int unit, int flags)
{
    const int decimals = unit == UnitCode::InchOfMercury ? 2 : 1;
    return Compose(Decimal(ConvertPressure(hectopascal, unit), decimals), PressureUnitLabel(unit), flags);
}

QString WindText(float metresPerSecond, int unit, int flags)
{
    const float speed = ConvertWind(metresPerSecond, unit);
    const bool whole = unit == UnitCode::Beaufort && !IsNoValue(speed);
    const QString number = whole ? QString::number(static_cast<int>(speed)) : Decimal(speed, 1);
    return Compose(number, WindUnitLabel(unit), flags);
}

QString RainText(float millimetres, int unit, int flags)
{
    const int decimals = unit == UnitCode::Inch ? 2 : 1;
    return Compose(Decimal(ConvertRain(millimetres, unit), decimals), RainUnitLabel(unit), flags);
}

QString LightText(float lux, int unit, int flags)
{
    const bool fine = unit == UnitCode::FootCandle || unit == UnitCode::WattsPerSquareMetre;
    return Compose(Decimal(ConvertLight(lux, unit), fine ? 2 : 1), LightUnitLabel(unit), flags);
}

QString HumidityText(std::int32_t humidity)
{
    return IsNoValue(humidity) ? kMissingWhole : QString::number(humidity);
}

QString UVIndexText(double rawUV)
{
    const std::int32_t index = UVIndexFromRaw(rawUV);
    return IsNoValue(index) ? kMissingWhole : QString::number(index);
}

QString DateTimeText(double dateTime, TimeFormat format)
{
    const QString missing = QStringLiteral("------------");
    if (dateTime == kNoDate)
        return missing;
    const auto parts = OleDate::ToParts(dateTime);
    if (!parts)
        return missing;
    // The date in the short form of the program's locale: the interface
    // language's once the program has chosen it, the desktop's before.
    const QString date = QLocale().toString(QDate(parts->year, parts->month, parts->day), QLocale::ShortFormat);
    if (format == TimeFormat::TwelveHour)
        return QStringLiteral("%1 %2:%3 %4")
            .arg(date, TwoDigits(TwelveHourClock(parts->hour)), TwoDigits(parts->minute),
                 QLatin1String(Meridiem(parts->hour)));
    return QStringLiteral("%1 %2:%3").arg(date, TwoDigits(parts->hour), TwoDigits(parts->minute));
}

QString TimeOfDayText(int hour, int minute, TimeFormat format)
{
    if (hour < 0 || hour > 24 || minute < 0 || minute > 60)
        return QStringLiteral("------");
    if (format == TimeFormat::TwelveHour)
        return QStringLiteral("%1 : %2 %3")
            .arg(TwoDigits(TwelveHourClock(hour)), TwoDigits(minute), QLatin1String(Meridiem(hour)));
    return QStringLiteral("%1 : %2").arg(TwoDigits(hour), TwoDigits(minute));
}
