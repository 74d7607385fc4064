#include "upload/CwopTarget.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "store/UploadObservation.h"
#include "upload/AccountSection.h"
#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "upload/UsUnits.h"

#include <cmath>

namespace {

const QString kPublicServer = QStringLiteral("cwop.aprs.net");
constexpr int kPublicPort = 14580;

// A reading as a whole number of `width` digits, or dots of that width when
// missing; clipped to what the width holds.
QByteArray Digits(const std::optional<double>& value, int width)
{
    if (!value)
        return QByteArray(width, '.');
    const long long limit = static_cast<long long>(std::pow(10, width)) - 1;
    const long long whole = std::clamp(std::llround(*value), 0LL, limit);
    return QByteArray::number(whole).rightJustified(width, '0');
}

// °F in three characters: "054", "-05"; the packet holds no colder than -99.
QByteArray Temperature(const std::optional<double>& fahrenheit)
{
    if (!fahrenheit || *fahrenheit >= -0.5)
        return Digits(fahrenheit, 3);
    const long long cold = std::min(std::llround(-*fahrenheit), 99LL);
    return '-' + QByteArray::number(cold).rightJustified(2, '0');
}

// 100 % is written 00: the field has two digits.
QByteArray Humidity(const std::optional<double>& percent)
{
    if (percent && std::llround(*percent) >= 100)
        return "00";
    return Digits(percent, 2);
}

// Degrees and hundredths of minutes: "4220.45N", "07128.59W".
QByteArray Coordinate(double degrees, int degreeDigits, char positive, char negative)
{
    const long long hundredths = std::llround(std::abs(degrees) * 6000.0);
    const QByteArray whole = QByteArray::number(hundredths / 6000).rightJustified(degreeDigits, '0');
    const long long minutes = hundredths % 6000;
    return whole + QByteArray::number(minutes / 100).rightJustified(2, '0') + '.'
        + QByteArray::number(minutes % 100).rightJustified(2, '0') + (degrees < 0 ? negative : positive);
}

std::optional<double> Hundredths(const std::optional<double>& inches)
{
    return Scaled(inches, 100.0);
}

std::optional<double> WholeDirection(const std::optional<double>& degrees)
{
    if (!degrees)
        return std::nullopt;
    return static_cast<double>(std::llround(*degrees) % 360);
}

std::optional<double> ReadDegrees(const QString& mainIniPath, QLatin1StringView key, double limit)
{
    bool ok = false;
    const double value = PrivateProfile::ReadString(mainIniPath, MainIni::kStationSection, key).trimmed().toDouble(&ok);
    if (!ok || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray CwopPacket(const UploadAccount& account, const UploadObservation& observation)
{
    QByteArray packet = account.stationId.toUtf8() + ">APRS,TCPIP*:@"
        + UtcDateTime(observation.utcSeconds).toString(QStringLiteral("ddHHmm")).toLatin1() + 'z'
        + Coordinate(account.latitude.value_or(0), 2, 'N', 'S') + '/'
        + Coordinate(account.longitude.value_or(0), 3, 'E', 'W') + '_';
    packet += Digits(WholeDirection(observation.windDirection), 3) + '/';
    packet += Digits(UsUnits::MilesPerHour(observation.windSpeed), 3);
    packet += 'g' + Digits(UsUnits::MilesPerHour(observation.windGust), 3);
    packet += 't' + Temperature(UsUnits::Fahrenheit(observation.outTemp));
    packet += 'r' + Digits(Hundredths(UsUnits::Inches(observation.rainHour)), 3);
    packet += 'p' + Digits(Hundredths(UsUnits::Inches(observation.rain24Hours)), 3);
    packet += 'P' + Digits(Hundredths(UsUnits::Inches(observation.rainDay)), 3);
    packet += 'h' + Humidity(observation.outHumidity);
    packet += 'b' + Digits(Scaled(observation.pressure, 10.0), 5);
    return packet + "Skyrill";
}

UploadRequest EncodeCwop(const UploadAccount& account, const UploadObservation& observation)
{
    TcpLinesRequest request;
    request.host = account.endpoint.host();
    request.port = static_cast<quint16>(account.endpoint.port(kPublicPort));
    request.lines = {"user " + account.stationId.toUtf8() + " pass " + account.password.toUtf8()
                         + " vers Skyrill " SKYRILL_VERSION,
                     CwopPacket(account, observation)};
    return request;
}

UploadVerdict JudgeCwop(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const QString lines = QString::fromUtf8(reply.body);
    if (Contains(lines, "# logresp"))
        return Accepted();
    if (Contains(lines, "not allowed") || Contains(lines, "invalid") || Contains(lines, "denied"))
        return Rejection(lines.split(QLatin1Char('\n')).value(1).trimmed());
    return {UploadOutcome::Failed,
            QStringLiteral("The server did not answer the login: %1").arg(FirstLine(reply.body))};
}

UploadAccount ReadCwopAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                              const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    if (account.password.isEmpty() && !account.passwordUnreadable)
        account.password = QStringLiteral("-1");
    const QString server = section.Read(MainIni::kServerKey);
    account.endpoint
        = AccountSection::Endpoint(QLatin1StringView("tcp"), server.isEmpty() ? kPublicServer : server, QString());
    const QString port = section.Read(MainIni::kPortKey);
    bool ok = true;
    const int number = port.isEmpty() ? kPublicPort : port.toInt(&ok);
    account.portInvalid = !ok || number < 1 || number > 65535;
    if (!account.portInvalid)
        account.endpoint.setPort(number);
    account.latitude = ReadDegrees(mainIniPath, MainIni::kLatitudeKey, 90.0);
    account.longitude = ReadDegrees(mainIniPath, MainIni::kLongitudeKey, 180.0);
    if (!account.latitude || !account.longitude)
        account.problem = QStringLiteral("The station's latitude and longitude ([Station]) are missing");
    return account;
}
