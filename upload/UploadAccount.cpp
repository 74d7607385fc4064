#include "upload/UploadAccount.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

QString UploadAccount::Value(AccountValue which) const
{
    switch (which) {
    case AccountValue::StationId: return stationId.trimmed();
    case AccountValue::Password: return password;
    case AccountValue::StationNumber: return stationNumber.trimmed();
    case AccountValue::None: break;
    }
    return {};
}

QString UploadAccount::Incomplete() const
{
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        return namesUrl ? QStringLiteral("URL is missing or not an http or https address")
                        : QStringLiteral("Server is missing or not a host name");
    if (portInvalid)
        return QStringLiteral("Server port is not a port number");
    if (!problem.isEmpty())
        return problem;
    for (const UploadSettingsField& field : DescriptionOf(target).fields) {
        if (field.secret && passwordUnreadable)
            return field.label + QStringLiteral(" cannot be read; enter it again");
        if (field.required && Value(field.value).isEmpty())
            return field.label + QStringLiteral(" is missing");
    }
    return {};
}

QStringList UploadAccount::Secrets() const
{
    QStringList secrets;
    for (const UploadSettingsField& field : DescriptionOf(target).fields) {
        const QString value = field.secret ? Value(field.value) : QString();
        if (!value.isEmpty())
            secrets << value;
    }
    if (const auto derived = DescriptionOf(target).derivedSecrets; derived && !password.isEmpty())
        secrets << derived(*this);
    return secrets;
}
