#include "store/GraphPointValue.h"

#include "station/DownloadParams.h"
#include "station/Units.h"
#include "station/ValueText.h"
#include "store/RecordFields.h"

#include <cmath>

namespace {

// The number a text of the converted single-precision value shows: a float
// times a power of ten up to 100 is exact in a double, and the texts round
// halves away from zero, as std::round does.
double Shown(float value, double scale)
{
    return std::round(static_cast<double>(value) * scale) / scale;
}

double ScaleOf(int decimals)
{
    return decimals == 2 ? 100.0 : decimals == 1 ? 10.0 : 1.0;
}

} // namespace

GraphPointValue::GraphPointValue(const QString& column, const DownloadParams& units)
{
    namespace Column = RecordFields;
    const auto is = [&column](std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            if (column == Column::NameText(name))
                return true;
        return false;
    };
    if (is({Column::OutTemp, Column::InTemp, Column::DewPoint, Column::WindChill})) {
        m_kind = Kind::Temperature;
        m_unit = units.InTempUnit;
        m_scale = ScaleOf(1);
        m_unitLabel = TemperatureUnitLabel(m_unit);
    } else if (is({Column::RelPressure, Column::AbsPressure})) {
        m_kind = Kind::Pressure;
        m_unit = units.PressureUnit;
        m_scale = ScaleOf(m_unit == UnitCode::InchOfMercury ? 2 : 1);
        m_unitLabel = PressureUnitLabel(m_unit);
    } else if (is({Column::Wind, Column::Gust})) {
        m_kind = Kind::Wind;
        m_unit = units.WindUnit;
        m_scale = ScaleOf(m_unit == UnitCode::Beaufort ? 0 : 1);
        m_unitLabel = WindUnitLabel(m_unit);
    } else if (is({Column::Rain, Column::RainDay, Column::RainWeek, Column::RainMonth, Column::RainYear,
                   Column::RainTotals})) {
        m_kind = Kind::Rain;
        m_unit = units.RainUnit;
        m_scale = ScaleOf(m_unit == UnitCode::Inch ? 2 : 1);
        m_unitLabel = RainUnitLabel(m_unit);
    } else if (is({Column::Light})) {
        m_kind = Kind::Light;
        m_unit = units.LightUnit;
        m_scale = ScaleOf(m_unit == UnitCode::FootCandle || m_unit == UnitCode::WattsPerSquareMetre ? 2 : 1);
        m_unitLabel = LightUnitLabel(m_unit);
    } else if (is({Column::UV})) {
        m_kind = Kind::UVIndex;
    } else if (is({Column::InHumi, Column::OutHumi})) {
        m_unitLabel = QStringLiteral("%");
    } else if (is({Column::WindDirection})) {
        m_unitLabel = QStringLiteral("°");
    }
}

double GraphPointValue::operator()(double stored) const
{
    const auto reading = static_cast<float>(stored);
    switch (m_kind) {
    case Kind::Temperature: return Shown(ConvertTemperature(reading, m_unit), m_scale);
    case Kind::Pressure: return Shown(ConvertPressure(reading, m_unit), m_scale);
    case Kind::Wind:
        // A Beaufort number shows whole, cut rather than rounded.
        return m_unit == UnitCode::Beaufort ? std::trunc(ConvertWind(reading, m_unit))
                                            : Shown(ConvertWind(reading, m_unit), m_scale);
    case Kind::Rain: return Shown(ConvertRain(reading, m_unit), m_scale);
    case Kind::Light: return Shown(ConvertLight(reading, m_unit), m_scale);
    case Kind::UVIndex: return UVIndexFromRaw(stored);
    case Kind::Whole: return std::trunc(stored);
    }
    return stored;
}
