#include "upload/AwekasTarget.h"

#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"

#include <QCryptographicHash>

#include <array>

namespace {

// The basic interface's 25 positions; those we have no reading for stay empty.
constexpr int kPositions = 25;

QString PasswordHash(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString Number(const std::optional<double>& value, int decimals)
{
    return value ? FixedNumber(*value, decimals) : QString();
}

} // namespace

UploadRequest EncodeAwekas(const UploadAccount& account, const UploadObservation& observation)
{
    const QDateTime time = UtcDateTime(observation.utcSeconds);
    const auto kilometresPerHour = [](const std::optional<double>& value) { return Scaled(value, 3.6); };
    std::array<QString, kPositions> values;
    values[0] = account.stationId;
    values[1] = PasswordHash(account.password);
    values[2] = time.toString(QStringLiteral("dd.MM.yyyy"));
    values[3] = time.toString(QStringLiteral("HH:mm"));
    values[4] = Number(observation.outTemp, 1);
    values[5] = Number(observation.outHumidity, 0);
    values[6] = Number(observation.pressure, 1);
    values[7] = Number(observation.rainDay, 1);
    values[8] = Number(kilometresPerHour(observation.windSpeed), 1);
    values[9] = Number(observation.windDirection, 0);
    values[13] = QStringLiteral("en");
    values[15] = Number(kilometresPerHour(observation.windGust), 1);
    values[16] = Number(observation.solarRadiation, 1);
    values[17] = Number(observation.uvIndex, 1);
    values[21] = Number(observation.rainRate, 1);
    values[22] = QStringLiteral("SKYR_" SKYRILL_VERSION);

    QueryText query;
    query.Add("val", QStringList(values.begin(), values.end()).join(QLatin1Char(';')));
    return HttpUploadRequest::Get(query.Applied(account.endpoint));
}

UploadVerdict JudgeAwekas(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const QString line = FirstLine(reply.body);
    if (Successful(reply.httpStatus) && line.startsWith(QLatin1String("OK"), Qt::CaseInsensitive))
        return Accepted();
    if (Unauthorised(reply.httpStatus) || Contains(line, "Benutzer") || Contains(line, "Passwort")
        || Contains(line, "password"))
        return Rejection(line);
    return reply.httpStatus == 429 ? TooOften() : Failure(reply.httpStatus, line);
}

QStringList AwekasDerivedSecrets(const UploadAccount& account)
{
    return {PasswordHash(account.password)};
}
