#include "history/GraphLeftAxis.h"

#include "station/DownloadParams.h"
#include "station/Units.h"
#include "store/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

struct Range {
    double minimum;
    double maximum;
};

// Each column without values counts with the quantity's usual extremes.
Range CombinedRange(std::initializer_list<std::string_view> columns, Range usual,
                    const GraphLeftAxis::ExtremesQuery& extremes)
{
    Range range{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (std::string_view column : columns) {
        const ColumnExtremes found = extremes(RecordFields::NameText(column));
        range.maximum = std::max(range.maximum, found.maximum.value_or(usual.maximum));
        range.minimum = std::min(range.minimum, found.minimum.value_or(usual.minimum));
    }
    return range;
}

GraphLeftAxis Fixed(Range range, const QString& title)
{
    return {false, range.minimum, range.maximum, title, true};
}

GraphLeftAxis TemperatureAxis(const DownloadParams& units, const GraphLeftAxis::ExtremesQuery& extremes)
{
    Range range
        = CombinedRange({RecordFields::OutTemp, RecordFields::InTemp, RecordFields::DewPoint, RecordFields::WindChill},
                        {-20.0, 40.0}, extremes);
    range = {range.minimum - 5.0, range.maximum + 5.0};
    if (units.InTempUnit == UnitCode::Fahrenheit)
        return Fixed({range.minimum * 1.8 + 32.0, range.maximum * 1.8 + 32.0}, QStringLiteral(" (°F )"));
    return Fixed(range, QStringLiteral(" (°C )"));
}

GraphLeftAxis PressureAxis(const DownloadParams& units, const GraphLeftAxis::ExtremesQuery& extremes)
{
    Range range = CombinedRange({RecordFields::RelPressure, RecordFields::AbsPressure}, {950.0, 1050.0}, extremes);
    range = {range.minimum - 50.0, range.maximum + 50.0};
    switch (units.PressureUnit) {
    case UnitCode::InchOfMercury:
        return Fixed({range.minimum / 33.8638, range.maximum / 33.8638}, QStringLiteral(" (inhg)"));
    case UnitCode::MillimetreOfMercury:
        return Fixed({std::trunc(range.minimum / 1.3333), std::trunc(range.maximum / 1.3333)},
                     QStringLiteral(" (mmhg)"));
    default: return Fixed(range, QStringLiteral(" (hpa)"));
    }
}

GraphLeftAxis WindAxis(const DownloadParams& units, const GraphLeftAxis::ExtremesQuery& extremes)
{
    // Gusts do not widen the range.
    Range range = CombinedRange({RecordFields::Wind}, {0.0, 50.0}, extremes);
    range = {std::max(range.minimum - 1.0, 0.0), range.maximum + 10.0};
    const auto scaled = [&range](double factor) { return Range{range.minimum * factor, range.maximum * factor}; };
    switch (units.WindUnit) {
    case UnitCode::KilometresPerHour: return Fixed(scaled(3.6), QStringLiteral(" (km/h)"));
    case UnitCode::Knot: return Fixed(scaled(1.943844), QStringLiteral(" (knot)"));
    case UnitCode::MilesPerHour: return Fixed(scaled(2.236936), QStringLiteral(" (mph)"));
    case UnitCode::Beaufort: return Fixed({0.0, 12.0}, QStringLiteral(" (bft)"));
    default: return Fixed(range, QStringLiteral(" (m/s)"));
    }
}

QString LightTitle(int unit)
{
    switch (unit) {
    case UnitCode::Lux: return QStringLiteral(" (lux)");
    case UnitCode::FootCandle: return QStringLiteral(" (fc)");
    default: return QStringLiteral(" (W/㎡)");
    }
}

GraphLeftAxis Automatic(const QString& title)
{
    return {true, 0.0, 0.0, title, false};
}

} // namespace

GraphLeftAxis GraphLeftAxis::For(GraphQuantity quantity, const DownloadParams& units, const ExtremesQuery& extremes)
{
    switch (quantity) {
    case GraphQuantity::Temperature: return TemperatureAxis(units, extremes);
    case GraphQuantity::Humidity: return Fixed({0.0, 100.0}, QStringLiteral(" (%)"));
    case GraphQuantity::Pressure: return PressureAxis(units, extremes);
    case GraphQuantity::WindSpeed: return WindAxis(units, extremes);
    case GraphQuantity::Rainfall:
        return Automatic(units.RainUnit == UnitCode::Inch ? QStringLiteral(" (inch)") : QStringLiteral(" (mm)"));
    case GraphQuantity::Light: return Automatic(LightTitle(units.LightUnit));
    case GraphQuantity::UVI: {
        GraphLeftAxis axis = Fixed({0.0, 15.0}, QStringLiteral("  "));
        axis.legendVisible = false;
        return axis;
    }
    }
    return {};
}
