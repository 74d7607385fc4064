#include "display/DashboardTexts.h"

#include "texts/TextId.h"

#include <utility>

namespace {

// Table index and the number of the text it holds; indexes not listed stay empty.
constexpr std::pair<int, int> kTextIds[] = {
    {DashboardTexts::Pressure, TextId::Pressure},
    {DashboardTexts::IndoorAndOutdoor, TextId::IndoorAndOutdoor},
    {DashboardTexts::DewPointWindChillHeatIndex, TextId::DewPointWindChillHeatIndex},
    {DashboardTexts::Wind, TextId::Wind},
    {DashboardTexts::Rainfall, TextId::Rainfall},
    {DashboardTexts::RelativePressure, TextId::RelativePressure},
    {DashboardTexts::AbsolutePressure, TextId::AbsolutePressure},
    {DashboardTexts::IndoorTemperature, TextId::IndoorTemperature},
    {DashboardTexts::IndoorHumidity, TextId::IndoorHumidity},
    {DashboardTexts::OutdoorTemperature, TextId::OutdoorTemperature},
    {DashboardTexts::OutdoorHumidity, TextId::OutdoorHumidity},
    {DashboardTexts::DewPoint, TextId::DewPoint},
    {DashboardTexts::WindChill, TextId::WindChill},
    {DashboardTexts::WindSpeed, TextId::WindSpeed},
    {DashboardTexts::Gust, TextId::Gust},
    {DashboardTexts::DayRainfall, TextId::DayRainfall},
    {DashboardTexts::WeekRainfall, TextId::WeekRainfall},
    {DashboardTexts::MonthRainfall, TextId::MonthRainfall},
    {DashboardTexts::YearRainfall, TextId::YearRainfall},
    {DashboardTexts::TotalRainfall, TextId::TotalRainfall},
    {DashboardTexts::Current, TextId::Current},
    {DashboardTexts::Max, TextId::Max},
    {DashboardTexts::Min, TextId::Min},
    {DashboardTexts::UsbConnected, TextId::UsbConnected},
    {DashboardTexts::UsbUnconnected, TextId::UsbUnconnected},
    {DashboardTexts::DataReading, TextId::DataReading},
    {DashboardTexts::ComputeRain, TextId::ComputeRain},
    {DashboardTexts::Complete, TextId::Complete},
    {DashboardTexts::Success, TextId::Success},
    {DashboardTexts::ClearingSucceeded, TextId::ClearingSucceeded},
    {DashboardTexts::Temperature, TextId::TemperatureQuantity},
    {DashboardTexts::Indoor, TextId::Indoor},
    {DashboardTexts::Outdoor, TextId::Outdoor},
    {DashboardTexts::SuccessfullyDeleted, TextId::SuccessfullyDeleted},
    {DashboardTexts::Uvi, TextId::UvIndex},
    {DashboardTexts::Light, TextId::Light},
    {DashboardTexts::HeatIndex, TextId::HeatIndex},
    {DashboardTexts::LightAndUvi, TextId::LightAndUvIndex},
};

} // namespace

DashboardTexts DashboardTexts::Load(const Lookup& lookup)
{
    DashboardTexts table;
    for (const auto& [index, textId] : kTextIds)
        table.m_texts[static_cast<std::size_t>(index)] = lookup(textId);
    return table;
}
