#include "tools/cli/LiveReport.h"

#include "station/Decoders.h"
#include "station/NoValue.h"
#include "station/StationData.h"
#include "station/ValueText.h"

#include <initializer_list>
#include <optional>

namespace {

enum class Kind { Temperature, Humidity, Pressure, Wind, Direction, Rain, Light, UV, UVIndex, RawUVIndex };

struct Field {
    const char* label;
    Kind kind;
    float WeatherRecord::*real = nullptr;
    std::int32_t WeatherRecord::*whole = nullptr;
    int timeIndex = -1;
};

const Field kInTemp{"Indoor temperature", Kind::Temperature, &WeatherRecord::InTemp, nullptr, IdxInTemp};
const Field kInHumi{"Indoor humidity", Kind::Humidity, nullptr, &WeatherRecord::InHumi, IdxInHumi};
const Field kOutTemp{"Outdoor temperature", Kind::Temperature, &WeatherRecord::OutTemp, nullptr, IdxOutTemp};
const Field kOutHumi{"Outdoor humidity", Kind::Humidity, nullptr, &WeatherRecord::OutHumi, IdxOutHumi};
const Field kRelPressure{"Relative pressure", Kind::Pressure, &WeatherRecord::RelPressure, nullptr, IdxRelPressure};
const Field kAbsPressure{"Absolute pressure", Kind::Pressure, &WeatherRecord::AbsPressure, nullptr, IdxAbsPressure};
const Field kWind{"Wind speed", Kind::Wind, &WeatherRecord::Wind, nullptr, IdxWind};
const Field kGust{"Gust", Kind::Wind, &WeatherRecord::Gust, nullptr, IdxGust};
const Field kDirection{"Wind direction", Kind::Direction, nullptr, &WeatherRecord::WindDirection};
const Field kDewPoint{"Dew point", Kind::Temperature, &WeatherRecord::DewPoint, nullptr, IdxDewPoint};
const Field kWindChill{"Wind chill", Kind::Temperature, &WeatherRecord::WindChill, nullptr, IdxWindChill};
const Field kHeatIndex{"Heat index", Kind::Temperature, &WeatherRecord::HeatIndex, nullptr, IdxHeatIndex};
const Field kRainRate{"Rain rate", Kind::Rain, &WeatherRecord::RainRate, nullptr, IdxRainRate};
const Field kRainDay{"Day rainfall", Kind::Rain, &WeatherRecord::RainDay, nullptr, IdxRainDay};
const Field kRainWeek{"Week rainfall", Kind::Rain, &WeatherRecord::RainWeek, nullptr, IdxRainWeek};
const Field kRainMonth{"Month rainfall", Kind::Rain, &WeatherRecord::RainMonth, nullptr, IdxRainMonth};
const Field kRainYear{"Year rainfall", Kind::Rain, &WeatherRecord::RainYear, nullptr, IdxRainYear};
const Field kRainTotals{"Total rainfall", Kind::Rain, &WeatherRecord::RainTotals, nullptr};
const Field kLight{"Light", Kind::Light, &WeatherRecord::Light, nullptr, IdxLight};
const Field kUV{"UV", Kind::UV, &WeatherRecord::UV, nullptr};
const Field kUVI{"UV index", Kind::UVIndex, nullptr, &WeatherRecord::UVI, IdxUVI};

QString ValueText(const StationData& block, const WeatherRecord& record, const Field& field)
{
    using namespace ValueTextFlags;
    const DownloadParams& units = block.Params;
    const float real = field.real ? record.*field.real : 0.0F;
    const std::int32_t whole = field.whole ? record.*field.whole : 0;
    switch (field.kind) {
    case Kind::Temperature: return TemperatureText(real, units.InTempUnit, NumberAndUnit);
    case Kind::Pressure: return PressureText(real, units.PressureUnit, NumberAndUnit);
    case Kind::Wind: return WindText(real, units.WindUnit, NumberAndUnit);
    case Kind::Rain: return RainText(real, units.RainUnit, NumberAndUnit);
    case Kind::Light: return LightText(real, units.LightUnit, NumberAndUnit);
    case Kind::Humidity: return HumidityText(whole) + QStringLiteral(" %");
    case Kind::Direction: return IsNoValue(whole) ? QStringLiteral("--") : QStringLiteral("%1 °").arg(whole);
    case Kind::UV: return IsNoValue(real) ? QStringLiteral("--.-") : QString::number(static_cast<double>(real), 'f', 1);
    case Kind::UVIndex: return IsNoValue(whole) ? QStringLiteral("--") : QString::number(whole);
    case Kind::RawUVIndex: return UVIndexText(static_cast<double>(real)); // alarm limits keep the raw UV
    }
    return {};
}

enum class Times { None, DateTime, TimeOfDay };

void WriteSection(QTextStream& out, const char* title, const StationData& block, const WeatherRecord& record,
                  std::initializer_list<Field> fields, Times times = Times::None,
                  const ExtremeTimeTable* timeTable = nullptr)
{
    out << title << '\n';
    const TimeFormat format = ConsoleTimeFormat(block);
    for (const Field& field : fields) {
        out << "  " << field.label << ": " << ValueText(block, record, field);
        if (timeTable && field.timeIndex >= 0) {
            const ExtremeTime& when = (*timeTable)[static_cast<std::size_t>(field.timeIndex)];
            out << " at "
                << (times == Times::DateTime ? DateTimeText(when.When, format)
                                             : TimeOfDayText(when.Hour, when.Minute, format));
        }
        out << '\n';
    }
}

const char* OnOff(int flag) { return flag != 0 ? "on" : "off"; }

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

void WriteLiveReport(const StationData& block, QTextStream& out)
{
    WriteSection(out, "Current readings", block, block.Current,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kWind, kGust, kDirection,
                  kDewPoint, kWindChill, kHeatIndex, kRainRate, kRainDay, kRainWeek, kRainMonth, kRainYear,
                  kRainTotals, kLight, kUV, kUVI});
    WriteSection(out, "All-time maxima", block, block.MaxRecord,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kWind, kGust, kDewPoint,
                  kHeatIndex, kRainRate, kRainDay, kRainWeek, kRainMonth, kRainYear, kLight, kUV, kUVI},
                 Times::DateTime, &block.MaxRecordTime);
    WriteSection(out, "All-time minima", block, block.MinRecord,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill},
                 Times::DateTime, &block.MinRecordTime);
    // The daily tables keep UV's time where the all-time ones keep the index's.
    const Field dayUV{"UV", Kind::UV, &WeatherRecord::UV, nullptr, IdxUVI};
    const Field dayUVI{"UV index", Kind::UVIndex, nullptr, &WeatherRecord::UVI, IdxDayUVI};
    WriteSection(out, "Today's maxima", block, block.DayMax,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kHeatIndex, kLight,
                  dayUV, dayUVI},
                 Times::TimeOfDay, &block.DayMaxTime);
    WriteSection(out, "Today's minima", block, block.DayMin,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill},
                 Times::TimeOfDay, &block.DayMinTime);
    WriteSettings(out, block);
    WriteSection(out, "High alarms", block, block.AlarmHigh,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kWind, kGust, kDewPoint,
                  kHeatIndex, kRainRate, kRainDay, kLight,
                  Field{"UV index", Kind::RawUVIndex, &WeatherRecord::UV, nullptr}});
    WriteSection(out, "Low alarms", block, block.AlarmLow,
                 {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill});
}
