#include "upload/WindyTarget.h"

#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"

UploadRequest EncodeWindy(const UploadAccount& account, const UploadObservation& observation)
{
    QueryText query;
    query.Add("id", account.stationId);
    query.Add("time", UtcDateTime(observation.utcSeconds).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    query.AddNumber("temp", observation.outTemp, 1);
    query.AddNumber("rh", observation.outHumidity, 0);
    query.AddNumber("dewpoint", observation.dewPoint, 1);
    query.AddNumber("winddir", observation.windDirection, 0);
    query.AddNumber("wind", observation.windSpeed, 1);
    query.AddNumber("gust", observation.windGust, 1);
    query.AddNumber("pressure", Scaled(observation.pressure, 100.0), 0); // Pa
    query.AddNumber("precip", observation.rainHour, 1);
    query.AddNumber("uv", observation.uvIndex, 1);
    query.AddNumber("solarradiation", observation.solarRadiation, 1);
    query.Add("softwaretype", SoftwareName());
    HttpUploadRequest request = HttpUploadRequest::Get(query.Applied(account.endpoint));
    request.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + account.password.toUtf8()});
    return request;
}
