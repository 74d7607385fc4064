#pragma once

#include <QString>

// How the reports show the archive: the units (the console's, as the window
// shows them), the degree-day bases and the coverage a day needs to count as
// complete, with the station's name and place for the header.
struct ReportOptions {
    int temperatureUnit = 0; // UnitCode::Temperature
    int rainUnit = 0;        // UnitCode::Rain
    int windUnit = 0;        // UnitCode::Wind
    int pressureUnit = 0;    // UnitCode::Pressure
    double heatBase = 18.3;  // in the temperature unit
    double coolBase = 18.3;
    double minCoverage = 0.8; // share of a day's time its records must cover
    QString stationName;
    QString location;

    bool Fahrenheit() const;
    bool Inches() const;
};

// The options for these units, with the [Reports] keys of the settings file
// (HeatBase and CoolBase in the temperature unit, 65 °F / 18.3 °C when
// absent; MinCoverage in percent, 80 when absent; Name and Location).
ReportOptions LoadReportOptions(const QString& settingsPath, int temperatureUnit, int rainUnit, int windUnit,
                                int pressureUnit);
