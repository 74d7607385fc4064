#pragma once

#include <QString>

struct DownloadParams;

// The plotted value of a stored reading: converted to the console's unit
// and rounded to the precision its text shows everywhere else, so a point
// reads the same on the chart as in the history list (and on the web
// page's graphs, which plot the same).
class GraphPointValue {
public:
    GraphPointValue(const QString& column, const DownloadParams& units);

    double operator()(double stored) const;
    // The unit of the plotted values ("°F", "hPa", "%"); empty for a number without one.
    const QString& UnitLabel() const { return m_unitLabel; }

private:
    enum class Kind { Temperature, Whole, Pressure, Wind, Rain, Light, UVIndex };

    Kind m_kind = Kind::Whole;
    int m_unit = 0;
    double m_scale = 1.0; // ten to the number of decimals shown
    QString m_unitLabel;
};
