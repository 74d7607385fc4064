#include "display/DashboardTexts.h"

#include <utility>

namespace {

// Table index and the number of the text it holds; indexes not listed stay empty.
constexpr std::pair<int, int> kTextIds[] = {
    {DashboardTexts::Pressure, 3001},
    {DashboardTexts::IndoorAndOutdoor, 3002},
    {DashboardTexts::DewPointWindChillHeatIndex, 3003},
    {DashboardTexts::Wind, 3004},
    {DashboardTexts::Rainfall, 3005},
    {DashboardTexts::RelativePressure, 3006},
    {DashboardTexts::AbsolutePressure, 3007},
    {DashboardTexts::IndoorTemperature, 3008},
    {DashboardTexts::IndoorHumidity, 3009},
    {DashboardTexts::OutdoorTemperature, 3010},
    {DashboardTexts::OutdoorHumidity, 3011},
    {DashboardTexts::DewPoint, 3012},
    {DashboardTexts::WindChill, 3013},
    {DashboardTexts::WindSpeed, 3014},
    {DashboardTexts::Gust, 3015},
    {DashboardTexts::DayRainfall, 3016},
    {DashboardTexts::WeekRainfall, 3017},
    {DashboardTexts::MonthRainfall, 3018},
    {DashboardTexts::YearRainfall, 3019},
    {DashboardTexts::TotalRainfall, 3020},
    {DashboardTexts::Current, 3021},
    {DashboardTexts::Max, 3074},
    {DashboardTexts::Min, 3075},
    {DashboardTexts::UsbConnected, 3051},
    {DashboardTexts::UsbUnconnected, 3052},
    {DashboardTexts::DataReading, 3053},
    {DashboardTexts::ComputeRain, 3054},
    {DashboardTexts::Complete, 3050},
    {DashboardTexts::Success, 3059},
    {DashboardTexts::ClearingSucceeded, 3063},
    {DashboardTexts::Temperature, 3068},
    {DashboardTexts::Indoor, 3077},
    {DashboardTexts::Outdoor, 3078},
    {DashboardTexts::SuccessfullyDeleted, 3048},
    {DashboardTexts::Uvi, 3081},
    {DashboardTexts::Light, 3082},
    {DashboardTexts::HeatIndex, 3083},
    {DashboardTexts::LightAndUvi, 3106},
};

} // namespace

DashboardTexts DashboardTexts::Load(const Lookup& lookup)
{
    DashboardTexts table;
    for (const auto& [index, textId] : kTextIds)
        table.m_texts[static_cast<std::size_t>(index)] = lookup(textId);
    return table;
}
