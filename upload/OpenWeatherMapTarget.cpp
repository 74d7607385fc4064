#include "upload/OpenWeatherMapTarget.h"

#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void Put(QJsonObject& measurement, const char* name, const std::optional<double>& value, int decimals)
{
    if (value)
        measurement.insert(QLatin1String(name), FixedNumber(*value, decimals).toDouble());
}

} // namespace

UploadRequest EncodeOpenWeatherMap(const UploadAccount& account, const UploadObservation& observation)
{
    QJsonObject measurement{{QStringLiteral("station_id"), account.stationId},
                            {QStringLiteral("dt"), observation.utcSeconds}};
    Put(measurement, "temperature", observation.outTemp, 1);
    Put(measurement, "humidity", observation.outHumidity, 0);
    Put(measurement, "dew_point", observation.dewPoint, 1);
    Put(measurement, "heat_index", observation.heatIndex, 1);
    Put(measurement, "wind_deg", observation.windDirection, 0);
    Put(measurement, "wind_speed", observation.windSpeed, 1);
    Put(measurement, "wind_gust", observation.windGust, 1);
    Put(measurement, "pressure", observation.pressure, 1);
    Put(measurement, "rain_1h", observation.rainHour, 1);

    QueryText query;
    query.Add("appid", account.password);
    HttpUploadRequest request;
    request.method = HttpUploadRequest::Method::Post;
    request.url = query.Applied(account.endpoint);
    request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    request.body = QJsonDocument(QJsonArray{measurement}).toJson(QJsonDocument::Compact);
    return request;
}
