#include "upload/UploadAccount.h"

#include "settings/MainIni.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

QString UploadAccount::Value(QLatin1StringView key) const
{
    if (key == MainIni::kStationIdKey)
        return stationId.trimmed();
    if (key == MainIni::kPasswordKey)
        return password;
    if (key == MainIni::kNumKey)
        return stationNumber.trimmed();
    return {};
}

QString UploadAccount::Incomplete() const
{
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        return QStringLiteral("Server is missing or not a host name");
    if (portInvalid)
        return QStringLiteral("Server port is not a port number");
    for (const UploadSettingsField& field : DescriptionOf(target).fields) {
        if (field.secret && passwordUnreadable)
            return field.label + QStringLiteral(" cannot be read; enter it again");
        if (field.required && Value(field.key).isEmpty())
            return field.label + QStringLiteral(" is missing");
    }
    return {};
}

QStringList UploadAccount::Secrets() const
{
    QStringList secrets;
    for (const UploadSettingsField& field : DescriptionOf(target).fields) {
        const QString value = field.secret ? Value(field.key) : QString();
        if (!value.isEmpty())
            secrets << value;
    }
    return secrets;
}
