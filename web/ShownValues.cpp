#include "web/ShownValues.h"

#include "station/DownloadParams.h"
#include "station/NoValue.h"
#include "station/ValueText.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <cstring>

namespace {

using ValueTextFlags::NumberAndUnit;

QString WholeText(std::int32_t value)
{
    return IsNoValue(value) ? QStringLiteral("--") : QString::number(value);
}

struct FieldText {
    const char* field;
    int textId;
};

constexpr FieldText kFieldTexts[] = {
    {"InTemp", TextId::IndoorTemperature},
    {"InHumi", TextId::IndoorHumidity},
    {"OutTemp", TextId::OutdoorTemperature},
    {"OutHumi", TextId::OutdoorHumidity},
    {"RelPressure", TextId::RelativePressure},
    {"AbsPressure", TextId::AbsolutePressure},
    {"Wind", TextId::WindSpeed},
    {"Gust", TextId::Gust},
    {"WindDirection", TextId::WindDirection},
    {"DewPoint", TextId::DewPoint},
    {"WindChill", TextId::WindChill},
    {"HeatIndex", TextId::HeatIndex},
    {"RainRate", TextId::RainRate},
    {"RainDay", TextId::DayRainfall},
    {"RainWeek", TextId::WeekRainfall},
    {"RainMonth", TextId::MonthRainfall},
    {"RainYear", TextId::YearRainfall},
    {"RainTotals", TextId::TotalRainfall},
    {"Light", TextId::Light},
    {"UVI", TextId::UvIndex},
};

} // namespace

QString ShownValue(const WeatherRecord& record, const RecordField& field, const DownloadParams& units)
{
    if (field.whole) {
        const std::int32_t value = record.*field.whole;
        switch (field.kind) {
        case QuantityKind::Humidity: return HumidityText(value) + QStringLiteral(" %");
        case QuantityKind::Direction: return WholeText(value) + QStringLiteral(" °");
        default: return WholeText(value);
        }
    }
    const float value = record.*field.real;
    switch (field.kind) {
    case QuantityKind::Temperature: return TemperatureText(value, units.InTempUnit, NumberAndUnit);
    case QuantityKind::Pressure: return PressureText(value, units.PressureUnit, NumberAndUnit);
    case QuantityKind::Wind: return WindText(value, units.WindUnit, NumberAndUnit);
    case QuantityKind::Rain: return RainText(value, units.RainUnit, NumberAndUnit);
    case QuantityKind::Light: return LightText(value, units.LightUnit, NumberAndUnit);
    default: return IsNoValue(value) ? QStringLiteral("--") : QString::number(value);
    }
}

QString FieldLabel(const RecordField& field, const InterfaceTexts& texts)
{
    for (const FieldText& known : kFieldTexts)
        if (std::strcmp(known.field, field.name) == 0) {
            const QString text = texts.Text(known.textId);
            if (!text.isEmpty())
                return text;
        }
    return QString::fromUtf8(field.label);
}
