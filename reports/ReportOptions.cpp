#include "reports/ReportOptions.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "station/Units.h"

#include <algorithm>

namespace {

constexpr double kHeatBaseFahrenheit = 65.0;
constexpr double kHeatBaseCelsius = 18.3;
constexpr double kDefaultCoveragePercent = 80.0;

double ReadNumber(const QString& path, QLatin1StringView key, double fallback)
{
    bool ok = false;
    const double value = PrivateProfile::ReadString(path, MainIni::kReportsSection, key).trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

bool ReportOptions::Fahrenheit() const
{
    return temperatureUnit == UnitCode::Fahrenheit;
}

bool ReportOptions::Inches() const
{
    return rainUnit == UnitCode::Inch;
}

ReportOptions LoadReportOptions(const QString& settingsPath, int temperatureUnit, int rainUnit, int windUnit,
                                int pressureUnit)
{
    ReportOptions options;
    options.temperatureUnit = temperatureUnit;
    options.rainUnit = rainUnit;
    options.windUnit = windUnit;
    options.pressureUnit = pressureUnit;
    const double base = options.Fahrenheit() ? kHeatBaseFahrenheit : kHeatBaseCelsius;
    options.heatBase = ReadNumber(settingsPath, MainIni::kHeatBaseKey, base);
    options.coolBase = ReadNumber(settingsPath, MainIni::kCoolBaseKey, base);
    const double percent = ReadNumber(settingsPath, MainIni::kMinCoverageKey, kDefaultCoveragePercent);
    options.minCoverage = std::clamp(percent, 0.0, 100.0) / 100.0;
    options.stationName
        = PrivateProfile::ReadString(settingsPath, MainIni::kReportsSection, MainIni::kReportNameKey).trimmed();
    options.location
        = PrivateProfile::ReadString(settingsPath, MainIni::kReportsSection, MainIni::kReportLocationKey).trimmed();
    return options;
}
