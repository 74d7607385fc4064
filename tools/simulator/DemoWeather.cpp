#include "tools/simulator/DemoWeather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using enum ItemCode;

constexpr double kStationHeightOffset = 12.6; // hPa between station and sea-level pressure
constexpr double kShowerChancePerMinute = 1.0 / (60.0 * 20.0);

double DewPointOf(double temperature, double humidity)
{
    const double gamma = std::log(humidity / 100.0) + 17.62 * temperature / (243.12 + temperature);
    return 243.12 * gamma / (17.62 - gamma);
}

double WindChillOf(double temperature, double windMetresPerSecond)
{
    const double kmh = windMetresPerSecond * 3.6;
    if (temperature > 10.0 || kmh < 4.8)
        return temperature;
    const double factor = std::pow(kmh, 0.16);
    return 13.12 + 0.6215 * temperature - 11.37 * factor + 0.3965 * temperature * factor;
}

double HeatIndexOf(double temperature, double humidity)
{
    if (temperature < 27.0)
        return temperature;
    const double f = temperature * 1.8 + 32.0;
    const double h = humidity;
    const double index = -42.379 + 2.04901523 * f + 10.14333127 * h - 0.22475541 * f * h - 6.83783e-3 * f * f
        - 5.481717e-2 * h * h + 1.22874e-3 * f * f * h + 8.5282e-4 * f * h * h - 1.99e-6 * f * f * h * h;
    return (index - 32.0) / 1.8;
}

// UV index from the raw intensity the console keeps (ten times the item value).
int UVIndex(double raw)
{
    constexpr std::array kBounds{540, 1000, 1400, 1843, 2292, 2734, 3138, 3648, 4196, 4707, 5209, 5735, 6276, 6778};
    if (raw < 99)
        return 0;
    const auto above = std::ranges::count_if(kBounds, [raw](int bound) { return raw >= bound; });
    return static_cast<int>(above) + 1;
}

double Hours(const QTime& time)
{
    return time.msecsSinceStartOfDay() / 3'600'000.0;
}

} // namespace

DemoWeather::DemoWeather(std::uint32_t seed, const QDateTime& start)
    : m_random(seed)
    , m_time(start)
    , m_rainCounter(18'000)
{
    StepMinute();
}

void DemoWeather::AdvanceTo(const QDateTime& when)
{
    while (m_time.secsTo(when) >= 60) {
        const QDate previous = m_time.date();
        m_time = m_time.addSecs(60);
        UpdateRainTotals(previous, m_time.date());
        StepMinute();
    }
}

double DemoWeather::Normal(double spread)
{
    return std::normal_distribution<double>(0.0, spread)(m_random);
}

void DemoWeather::StepMinute()
{
    const double hours = Hours(m_time.time());
    const double sun = std::max(0.0, std::sin(std::numbers::pi * (hours - 6.0) / 12.0));

    m_temperatureDrift = std::clamp(m_temperatureDrift + Normal(0.03), -6.0, 6.0);
    m_humidityDrift = std::clamp(m_humidityDrift + Normal(0.1), -15.0, 15.0);
    m_pressureDrift = std::clamp(m_pressureDrift + Normal(0.02), -20.0, 20.0);
    m_windLevel = std::clamp(m_windLevel + Normal(0.05), 0.0, 9.0);
    m_windDirection = std::fmod(m_windDirection + Normal(2.0) + 360.0, 360.0);

    if (m_showerMinutesLeft > 0) {
        --m_showerMinutesLeft;
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < kShowerChancePerMinute) {
        m_showerMinutesLeft = std::uniform_int_distribution<int>(20, 120)(m_random);
        m_showerRate = std::uniform_real_distribution<double>(0.6, 6.0)(m_random);
    }
    const bool raining = m_showerMinutesLeft > 0;

    m_outTemp = 10.0 + 6.0 * std::sin(2.0 * std::numbers::pi * (hours - 9.0) / 24.0) + m_temperatureDrift
        - (raining ? 2.0 : 0.0);
    m_outHumi = std::clamp(70.0 - 2.2 * (m_outTemp - 10.0) + m_humidityDrift + (raining ? 20.0 : 0.0), 15.0, 99.0);
    m_wind = std::clamp(m_windLevel + Normal(0.5), 0.0, 50.0);
    m_gust = std::clamp(m_wind * 1.4 + std::abs(Normal(0.8)), 0.0, 51.0);
    m_light = 100'000.0 * sun * (raining ? 0.2 : 1.0 - m_outHumi / 250.0);

    if (raining) {
        m_rainPending += m_showerRate / 60.0;
        const auto steps = static_cast<std::uint32_t>(m_rainPending * 10.0);
        m_rainPending -= steps / 10.0;
        m_rainCounter += steps;
        m_rainDay += steps;
        m_rainWeek += steps;
        m_rainMonth += steps;
        m_rainYear += steps;
    }
}

void DemoWeather::UpdateRainTotals(const QDate& previous, const QDate& today)
{
    if (previous == today)
        return;
    m_rainDay = 0;
    if (today.dayOfWeek() == Qt::Sunday)
        m_rainWeek = 0;
    if (today.month() != previous.month())
        m_rainMonth = 0;
    if (today.year() != previous.year())
        m_rainYear = 0;
}

void DemoWeather::FillReadings(ItemSet& readings) const
{
    const double inTemp = 21.0 + 0.15 * (m_outTemp - 10.0);
    const double inHumi = std::clamp(45.0 + 0.2 * (m_outHumi - 70.0), 20.0, 80.0);
    const double absPressure = 1005.0 + m_pressureDrift;
    const double uvRaw = m_light * 0.03;

    readings.Set(InTemp, inTemp);
    readings.Set(InHumi, std::round(inHumi));
    readings.Set(OutTemp, m_outTemp);
    readings.Set(OutHumi, std::round(m_outHumi));
    readings.Set(AbsPressure, absPressure);
    readings.Set(RelPressure, absPressure + kStationHeightOffset);
    readings.Set(Wind, m_wind);
    readings.Set(Gust, m_gust);
    readings.Set(WindDirection, std::round(m_windDirection));
    readings.Set(DewPoint, DewPointOf(m_outTemp, m_outHumi));
    readings.Set(WindChill, WindChillOf(m_outTemp, m_wind));
    readings.Set(HeatIndex, HeatIndexOf(m_outTemp, m_outHumi));
    readings.Set(RainRate, m_showerMinutesLeft > 0 ? m_showerRate : 0.0);
    readings.Set(RainDay, m_rainDay / 10.0);
    readings.Set(RainWeek, m_rainWeek / 10.0);
    readings.Set(RainMonth, m_rainMonth / 10.0);
    readings.Set(RainYear, m_rainYear / 10.0);
    readings.Set(RainTotals, RainTotalTenths()[4] / 10.0);
    readings.Set(Light, m_light);
    readings.Set(UV, uvRaw / 10.0);
    readings.Set(UVI, UVIndex(uvRaw));
}

void DemoWeather::CorrectRainTotals(const std::array<std::uint16_t, 5>& tenths)
{
    m_rainDay = tenths[0];
    m_rainWeek = tenths[1];
    m_rainMonth = tenths[2];
    m_rainYear = tenths[3];
    m_totalCorrection = static_cast<std::int64_t>(tenths[4]) - m_rainCounter;
}

std::array<std::uint16_t, 5> DemoWeather::RainTotalTenths() const
{
    const auto word
        = [](std::int64_t tenths) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(tenths, 0, 0xFFFE)); };
    return {word(m_rainDay), word(m_rainWeek), word(m_rainMonth), word(m_rainYear),
            word(m_rainCounter + m_totalCorrection)};
}

HistoryRecord DemoWeather::Record() const
{
    ItemSet readings;
    FillReadings(readings);
    HistoryRecord record;
    record.InTemp = readings.Value(InTemp);
    record.OutTemp = readings.Value(OutTemp);
    record.InHumi = static_cast<int>(*readings.Value(InHumi));
    record.OutHumi = static_cast<int>(*readings.Value(OutHumi));
    record.AbsPressure = readings.Value(AbsPressure);
    record.Wind = readings.Value(Wind);
    record.Gust = readings.Value(Gust);
    record.WindDirection = static_cast<int>(*readings.Value(WindDirection)) % 360;
    record.SetRainTotal(m_rainCounter);
    record.Light = m_light;
    record.UV = static_cast<int>(std::lround(m_light * 0.03));
    return record;
}
