#include "history/HistoryUnitTexts.h"

#include "station/DownloadParams.h"
#include "station/ValueText.h"

HistoryUnitTexts HistoryUnitTexts::FromParams(const DownloadParams& params)
{
    const QString temperature = TemperatureUnitLabel(params.InTempUnit);
    return {
        .indoorTemperature = temperature,
        .outdoorTemperature = temperature,
        .pressure = PressureUnitLabel(params.PressureUnit),
        .wind = WindUnitLabel(params.WindUnit),
        .rain = RainUnitLabel(params.RainUnit),
        .light = LightUnitLabel(params.LightUnit),
    };
}
