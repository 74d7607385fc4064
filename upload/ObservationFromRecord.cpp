#include "upload/ObservationFromRecord.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/Units.h"
#include "station/WeatherRecord.h"
#include "store/LocalTimeOffsets.h"

namespace {

std::optional<double> Reading(float value)
{
    if (IsNoValue(value))
        return std::nullopt;
    return static_cast<double>(value);
}

std::optional<double> Reading(std::int32_t value)
{
    if (IsNoValue(value))
        return std::nullopt;
    return static_cast<double>(value);
}

std::optional<double> SolarRadiation(float lux)
{
    if (IsNoValue(lux))
        return std::nullopt;
    return static_cast<double>(ConvertLight(lux, UnitCode::WattsPerSquareMetre));
}

// The readings live values and history records share.
UploadObservation CommonReadings(const WeatherRecord& record, std::optional<double> rainHour)
{
    UploadObservation observation;
    observation.outTemp = Reading(record.OutTemp);
    observation.outHumidity = Reading(record.OutHumi);
    observation.dewPoint = Reading(record.DewPoint);
    observation.windChill = Reading(record.WindChill);
    observation.windDirection = Reading(record.WindDirection);
    observation.windSpeed = Reading(record.Wind);
    observation.windGust = Reading(record.Gust);
    observation.rainHour = rainHour;
    observation.rainDay = Reading(record.RainDay);
    observation.pressure = Reading(record.RelPressure);
    observation.solarRadiation = SolarRadiation(record.Light);
    observation.inTemp = Reading(record.InTemp);
    observation.inHumidity = Reading(record.InHumi);
    return observation;
}

} // namespace

UploadObservation LiveObservation(const WeatherRecord& current, const QDateTime& utc, std::optional<double> rainHour)
{
    UploadObservation observation = CommonReadings(current, rainHour);
    observation.utcSeconds = utc.toSecsSinceEpoch();
    observation.heatIndex = Reading(current.HeatIndex);
    observation.rainRate = Reading(current.RainRate);
    // The live cycle decodes the console's own index.
    observation.uvIndex = Reading(current.UVI);
    return observation;
}

std::optional<UploadObservation> HistoryObservation(const WeatherRecord& record, std::optional<double> rainHour)
{
    const QDateTime local = OleDate::ToQDateTime(record.Time);
    if (!local.isValid())
        return std::nullopt;
    UploadObservation observation = CommonReadings(record, rainHour);
    // The offset the PC's zone gave the record when it was stored: the
    // repeated hour's two records get two UTC times.
    observation.utcSeconds = record.UtcOffset == kUnknownUtcOffset ? local.toSecsSinceEpoch()
                                                                   : UtcSecondsOf(record.Time, record.UtcOffset);
    // History keeps the console's raw UV reading; the index comes from it.
    if (!IsNoValue(record.UV))
        observation.uvIndex = static_cast<double>(UVIndexFromRaw(record.UV));
    return observation;
}
