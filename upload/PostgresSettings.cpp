#include "upload/PostgresSettings.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

PostgresSettings PostgresSettings::Read(const QString& mainIniPath, const QString& consoleName,
                                        const RevealPassword& reveal)
{
    const auto read = [&mainIniPath](QLatin1StringView key) {
        return PrivateProfile::ReadString(mainIniPath, MainIni::kPostgresSection, key).trimmed();
    };
    PostgresSettings settings;
    settings.enabled = read(MainIni::kPostgresEnabledKey) == QLatin1String("1");
    settings.connection = read(MainIni::kPostgresConnectionKey);
    const QString stored = PrivateProfile::ReadString(mainIniPath, MainIni::kPostgresSection, MainIni::kPasswordKey);
    if (!stored.isEmpty())
        settings.password = (reveal ? reveal(stored) : std::optional<QString>(stored)).value_or(QString());
    settings.station = read(MainIni::kPostgresStationKey);
    if (settings.station.isEmpty())
        settings.station = consoleName;
    return settings;
}
