#include "display/DashboardValues.h"

#include "station/NoValue.h"
#include "station/ValueText.h"

namespace {

constexpr int kNumberAndUnit = ValueTextFlags::NumberAndUnit;

// The console's own UV index, shown as it is and without a unit.
QString UvIndexText(std::int32_t index)
{
    return IsNoValue(index) ? QStringLiteral("--") : QString::number(index);
}

QString ReadingText(const WeatherRecord& record, DashboardValues::Reading reading, const DownloadParams& units)
{
    using Reading = DashboardValues::Reading;
    switch (reading) {
    case Reading::RelPressure: return PressureText(record.RelPressure, units.PressureUnit, kNumberAndUnit);
    case Reading::AbsPressure: return PressureText(record.AbsPressure, units.PressureUnit, kNumberAndUnit);
    case Reading::InTemp: return TemperatureText(record.InTemp, units.InTempUnit, kNumberAndUnit);
    case Reading::OutTemp: return TemperatureText(record.OutTemp, units.InTempUnit, kNumberAndUnit);
    case Reading::DewPoint: return TemperatureText(record.DewPoint, units.InTempUnit, kNumberAndUnit);
    case Reading::WindChill: return TemperatureText(record.WindChill, units.InTempUnit, kNumberAndUnit);
    case Reading::HeatIndex: return TemperatureText(record.HeatIndex, units.InTempUnit, kNumberAndUnit);
    case Reading::InHumi: return HumidityText(record.InHumi) + QStringLiteral(" %");
    case Reading::OutHumi: return HumidityText(record.OutHumi) + QStringLiteral(" %");
    case Reading::Wind: return WindText(record.Wind, units.WindUnit, kNumberAndUnit);
    case Reading::Gust: return WindText(record.Gust, units.WindUnit, kNumberAndUnit);
    case Reading::RainDay: return RainText(record.RainDay, units.RainUnit, kNumberAndUnit);
    case Reading::RainWeek: return RainText(record.RainWeek, units.RainUnit, kNumberAndUnit);
    case Reading::RainMonth: return RainText(record.RainMonth, units.RainUnit, kNumberAndUnit);
    case Reading::RainYear: return RainText(record.RainYear, units.RainUnit, kNumberAndUnit);
    case Reading::Light: return LightText(record.Light, units.LightUnit, kNumberAndUnit);
    case Reading::Uvi: return UvIndexText(record.UVI);
    }
    return {};
}

} // namespace

DashboardValues::DashboardValues(const StationData& data)
{
    const WeatherRecord* sets[kColumnCount] = {&data.Current, &data.MaxRecord, &data.MinRecord};
    for (int reading = 0; reading < kReadingCount; ++reading)
        for (int column = 0; column < kColumnCount; ++column)
            m_texts[static_cast<std::size_t>(reading)][static_cast<std::size_t>(column)]
                = ReadingText(*sets[column], static_cast<Reading>(reading), data.Params);
}
