#include "tools/cli/LiveReport.h"

#include "station/RecordSets.h"

#include "station/Decoders.h"
#include "station/NoValue.h"
#include "station/StationData.h"
#include "station/ValueText.h"

#include <initializer_list>

namespace {

using K = QuantityKind;
using R = WeatherRecord;

QString ValueText(const StationData& block, const WeatherRecord& record, const RecordField& field)
{
    using namespace ValueTextFlags;
    const DownloadParams& units = block.Params;
    const float real = field.real ? record.*field.real : 0.0F;
    const std::int32_t whole = field.whole ? record.*field.whole : 0;
    switch (field.kind) {
    case K::Temperature: return TemperatureText(real, units.InTempUnit, NumberAndUnit);
    case K::Pressure: return PressureText(real, units.PressureUnit, NumberAndUnit);
    case K::Wind: return WindText(real, units.WindUnit, NumberAndUnit);
    case K::Rain: return RainText(real, units.RainUnit, NumberAndUnit);
    case K::Light: return LightText(real, units.LightUnit, NumberAndUnit);
    case K::Humidity: return HumidityText(whole) + QStringLiteral(" %");
    case K::Direction: return IsNoValue(whole) ? QStringLiteral("--") : QStringLiteral("%1 °").arg(whole);
    case K::UV: return IsNoValue(real) ? QStringLiteral("--.-") : QString::number(static_cast<double>(real), 'f', 1);
    case K::UVIndex: return IsNoValue(whole) ? QStringLiteral("--") : QString::number(whole);
    case K::RawUVIndex: return UVIndexText(static_cast<double>(real));
    }
    return {};
}

QString TimeText(const StationData& block, ExtremeTimes times, const ExtremeTime& when)
{
    const TimeFormat format = ConsoleTimeFormat(block);
    return times == ExtremeTimes::DateTime ? DateTimeText(when.When, format)
                                           : TimeOfDayText(when.Hour, when.Minute, format);
}

void WriteRecordSet(QTextStream& out, const StationData& block, const RecordSet& set)
{
    out << set.title << '\n';
    const WeatherRecord& record = block.*set.record;
    for (const RecordField& field : set.fields) {
        out << "  " << field.label << ": " << ValueText(block, record, field);
        if (set.timeTable && field.timeIndex >= 0)
            out << " at "
                << TimeText(block, set.times, (block.*set.timeTable)[static_cast<std::size_t>(field.timeIndex)]);
        out << '\n';
    }
}

void WriteLimits(QTextStream& out, const char* title, const StationData& block, const WeatherRecord& limits,
                 std::initializer_list<RecordField> fields)
{
    out << title << '\n';
    for (const RecordField& field : fields)
        out << "  " << field.label << ": " << ValueText(block, limits, field) << '\n';
}

const char* OnOff(int flag)
{
    return flag != 0 ? "on" : "off";
}

void WriteSettings(QTextStream& out, const StationData& block)
{
    const DownloadParams& units = block.Params;
    out << "Settings\n";
    out << "  Units: " << TemperatureUnitLabel(units.InTempUnit) << ", " << PressureUnitLabel(units.PressureUnit)
        << ", " << WindUnitLabel(units.WindUnit) << ", " << RainUnitLabel(units.RainUnit) << ", "
        << LightUnitLabel(units.LightUnit) << '\n';
    const std::int32_t interval = IntervalFromCode(block.IntervalValue, block.IntervalUnit);
    out << "  Recording interval: "
        << (interval == kInvalidInterval ? QStringLiteral("--") : QStringLiteral("%1 s").arg(interval)) << '\n';
    out << "  Time zone: " << block.TimeZone << " h\n";
    out << "  Rain season starts in month: " << block.RainSeasonStart << '\n';
    out << "  LCD contrast: " << block.LcdContrast << '\n';
    out << "  Daylight saving time: " << OnOff(block.DstOn) << '\n';
    out << "  Key tone: " << OnOff(block.KeyToneOn) << '\n';
    out << "  Alarm time: " << TimeOfDayText(block.AlarmHour, block.AlarmMinute, ConsoleTimeFormat(block)) << ' '
        << OnOff(block.AlarmTimeOn) << '\n';
}

} // namespace

void WriteSettingsReport(const StationData& block, QTextStream& out)
{
    WriteSettings(out, block);
    const RecordField inTemp{"InTemp", "Indoor temperature", K::Temperature, &R::InTemp};
    const RecordField inHumi{"InHumi", "Indoor humidity", K::Humidity, nullptr, &R::InHumi};
    const RecordField outTemp{"OutTemp", "Outdoor temperature", K::Temperature, &R::OutTemp};
    const RecordField outHumi{"OutHumi", "Outdoor humidity", K::Humidity, nullptr, &R::OutHumi};
    const RecordField relPressure{"RelPressure", "Relative pressure", K::Pressure, &R::RelPressure};
    const RecordField absPressure{"AbsPressure", "Absolute pressure", K::Pressure, &R::AbsPressure};
    const RecordField dewPoint{"DewPoint", "Dew point", K::Temperature, &R::DewPoint};
    WriteLimits(out, "High alarms", block, block.AlarmHigh,
                {inTemp, inHumi, outTemp, outHumi, relPressure, absPressure,
                 RecordField{"Wind", "Wind speed", K::Wind, &R::Wind}, RecordField{"Gust", "Gust", K::Wind, &R::Gust},
                 dewPoint, RecordField{"HeatIndex", "Heat index", K::Temperature, &R::HeatIndex},
                 RecordField{"RainRate", "Rain rate", K::Rain, &R::RainRate},
                 RecordField{"RainDay", "Day rainfall", K::Rain, &R::RainDay},
                 RecordField{"Light", "Light", K::Light, &R::Light},
                 RecordField{"UV", "UV index", K::RawUVIndex, &R::UV}});
    WriteLimits(out, "Low alarms", block, block.AlarmLow,
                {inTemp, inHumi, outTemp, outHumi, relPressure, absPressure, dewPoint,
                 RecordField{"WindChill", "Wind chill", K::Temperature, &R::WindChill}});
}

void WriteLiveReport(const StationData& block, QTextStream& out)
{
    for (const RecordSet& set : RecordSets())
        WriteRecordSet(out, block, set);
    WriteSettingsReport(block, out);
}
