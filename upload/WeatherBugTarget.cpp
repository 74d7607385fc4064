#include "upload/WeatherBugTarget.h"

#include "settings/MainIni.h"
#include "upload/AccountSection.h"
#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"
#include "upload/UsUnits.h"

UploadRequest EncodeWeatherBug(const UploadAccount& account, const UploadObservation& observation)
{
    QueryText query;
    query.Add("action", QStringLiteral("live"));
    query.Add("ID", account.stationId);
    query.Add("Key", account.password);
    query.Add("num", account.stationNumber);
    query.Add("dateutc", UtcDateTime(observation.utcSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.AddNumber("tempf", UsUnits::Fahrenheit(observation.outTemp), 1);
    query.AddNumber("humidity", observation.outHumidity, 0);
    query.AddNumber("dewptf", UsUnits::Fahrenheit(observation.dewPoint), 1);
    query.AddNumber("winddir", observation.windDirection, 0);
    query.AddNumber("windspeedmph", UsUnits::MilesPerHour(observation.windSpeed), 1);
    query.AddNumber("windgustmph", UsUnits::MilesPerHour(observation.windGust), 1);
    query.AddNumber("rainin", UsUnits::Inches(observation.rainHour), 2);
    query.AddNumber("dailyrainin", UsUnits::Inches(observation.rainDay), 2);
    query.AddNumber("baromin", UsUnits::InchesOfMercury(observation.pressure), 3);
    query.AddNumber("solarradiation", observation.solarRadiation, 1);
    query.AddNumber("UV", observation.uvIndex, 0);
    query.Add("softwaretype", SoftwareName());
    return HttpUploadRequest::Get(query.Applied(account.endpoint));
}

UploadVerdict JudgeWeatherBug(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const QString line = FirstLine(reply.body);
    if (Successful(reply.httpStatus) && Contains(line, "Successfully Received"))
        return Accepted();
    if (Unauthorised(reply.httpStatus) || Contains(line, "invalid") || Contains(line, "incorrect")
        || Contains(line, "unauthorized"))
        return Rejection(line);
    return Failure(reply.httpStatus, line);
}

UploadAccount ReadWeatherBugAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                    const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    account.endpoint = AccountSection::Endpoint(QLatin1StringView("http"), section.Read(MainIni::kServerKey),
                                                QStringLiteral("/data/livedata.aspx"));
    section.ApplyPort(account);
    return account;
}
