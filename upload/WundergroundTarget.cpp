#include "upload/WundergroundTarget.h"

#include "settings/MainIni.h"
#include "upload/AccountSection.h"
#include "upload/QueryText.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"
#include "upload/UsUnits.h"

UploadRequest EncodeWunderground(const UploadAccount& account, const UploadObservation& observation)
{
    QueryText query;
    query.Add("action", QStringLiteral("updateraw"));
    query.Add("ID", account.stationId);
    query.Add("PASSWORD", account.password);
    AddWundergroundReadings(query, observation);
    query.AddNumber("indoortempf", UsUnits::Fahrenheit(observation.inTemp), 1);
    query.AddNumber("indoorhumidity", observation.inHumidity, 0);
    query.Add("softwaretype", SoftwareName());
    for (const auto& [name, value] : account.extraFields)
        query.Add(name.toStdString(), value);
    return HttpUploadRequest::Get(query.Applied(account.endpoint));
}

void AddWundergroundReadings(QueryText& query, const UploadObservation& observation)
{
    // Only the fields the protocol defines: it has no wind chill.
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
    query.AddNumber("UV", observation.uvIndex, 1);
}

UploadVerdict JudgeWunderground(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const QString line = FirstLine(reply.body);
    if (Successful(reply.httpStatus) && line.compare(QLatin1String("success"), Qt::CaseInsensitive) == 0)
        return Accepted();
    if (Unauthorised(reply.httpStatus) || Contains(line, "INVALIDPASSWORDID")
        || (Contains(line, "password") && (Contains(line, "incorrect") || Contains(line, "invalid"))))
        return Rejection(line);
    return Failure(reply.httpStatus, line);
}

UploadAccount ReadWundergroundAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    const bool rapidFire = section.Read(MainIni::kRapidFireKey) == QLatin1String("1");
    const QString host = rapidFire ? QStringLiteral("rtupdate.wunderground.com") : section.Read(MainIni::kServerKey);
    account.endpoint = AccountSection::Endpoint(QLatin1StringView("https"), host,
                                                QStringLiteral("/weatherstation/updateweatherstation.php"));
    if (rapidFire) {
        // Real time: each live reading as it comes, never a backlog.
        const auto every = std::chrono::duration_cast<std::chrono::seconds>(self.timings.liveSpacing);
        account.extraFields = {{QStringLiteral("realtime"), QStringLiteral("1")},
                               {QStringLiteral("rtfreq"), QString::number(every.count())}};
        account.maxBacklog = std::chrono::hours(0);
    }
    return account;
}
