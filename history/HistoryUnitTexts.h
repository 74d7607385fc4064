#pragma once

#include <QString>

struct DownloadParams;

// The unit texts of the history headers, from the console's unit settings.
// Built when the browser opens and used again by the PDF headers.
struct HistoryUnitTexts {
    QString indoorTemperature;
    QString outdoorTemperature;
    QString pressure;
    QString wind;
    QString rain;
    QString light;

    static HistoryUnitTexts FromParams(const DownloadParams& params);
};
