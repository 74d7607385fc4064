#include "upload/UploadAccount.h"

QString UploadAccount::Incomplete() const
{
    const QString passwordName
        = target == UploadTarget::Weathercloud ? QStringLiteral("Key") : QStringLiteral("Password");
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        return QStringLiteral("Server is missing or not a host name");
    if (portInvalid)
        return QStringLiteral("Server port is not a port number");
    if (stationId.trimmed().isEmpty())
        return QStringLiteral("Station ID is missing");
    if (passwordUnreadable)
        return passwordName + QStringLiteral(" cannot be read; enter it again");
    if (password.isEmpty())
        return passwordName + QStringLiteral(" is missing");
    if (target == UploadTarget::WeatherBug && stationNumber.trimmed().isEmpty())
        return QStringLiteral("Station number is missing");
    return {};
}

QStringList UploadAccount::Secrets() const
{
    if (password.isEmpty())
        return {};
    return {password};
}
