#include "upload/WeathercloudTarget.h"

#include "settings/MainIni.h"
#include "upload/AccountSection.h"
#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"

UploadRequest EncodeWeathercloud(const UploadAccount& account, const UploadObservation& observation)
{
    const auto tenths = [](const std::optional<double>& value) { return Scaled(value, 10.0); };
    const QDateTime time = UtcDateTime(observation.utcSeconds);

    QueryText query;
    query.Add("wid", account.stationId);
    query.Add("key", account.password);
    query.Add("date", time.toString(QStringLiteral("yyyyMMdd")));
    query.Add("time", time.toString(QStringLiteral("HHmm")));
    query.AddNumber("temp", tenths(observation.outTemp), 0);
    query.AddNumber("hum", observation.outHumidity, 0);
    query.AddNumber("dew", tenths(observation.dewPoint), 0);
    query.AddNumber("chill", tenths(observation.windChill), 0);
    query.AddNumber("heat", tenths(observation.heatIndex), 0);
    query.AddNumber("wdir", observation.windDirection, 0);
    query.AddNumber("wspd", tenths(observation.windSpeed), 0);
    query.AddNumber("wspdhi", tenths(observation.windGust), 0);
    query.AddNumber("bar", tenths(observation.pressure), 0);
    query.AddNumber("rain", tenths(observation.rainDay), 0);
    query.AddNumber("rainrate", tenths(observation.rainRate), 0);
    query.AddNumber("solarrad", tenths(observation.solarRadiation), 0);
    query.AddNumber("uvi", tenths(observation.uvIndex), 0);
    query.AddNumber("tempin", tenths(observation.inTemp), 0);
    query.AddNumber("humin", observation.inHumidity, 0);
    query.Add("software", SoftwareName());
    return HttpUploadRequest::Get(query.Applied(account.endpoint));
}

UploadVerdict JudgeWeathercloud(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const QString line = FirstLine(reply.body);
    if (line == QLatin1String("200") || (line.isEmpty() && reply.httpStatus == 200))
        return Accepted();
    if (line == QLatin1String("401") || Unauthorised(reply.httpStatus))
        return Rejection(line);
    if (line == QLatin1String("429") || reply.httpStatus == 429)
        return TooOften();
    return Failure(reply.httpStatus, line);
}

UploadAccount ReadWeathercloudAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    account.endpoint = AccountSection::Endpoint(QLatin1StringView("http"), section.Read(MainIni::kServerKey),
                                                QStringLiteral("/v01/set"));
    section.ApplyPort(account);
    return account;
}
