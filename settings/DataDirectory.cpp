#include "settings/DataDirectory.h"
#include "settings/MainIni.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace DataDirectory {

namespace {

constexpr auto kUserOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// Also makes a read-only settings file (a copy from read-only media, or the
// program's own resource) take the program's writes.
void MakeSettingsFilePrivate(const QString& dataDir)
{
    const QString settings = SettingsPath(dataDir);
    if (QFile::exists(settings))
        QFile::setPermissions(settings, kUserOnlyFile);
}

} // namespace

QString DefaultPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("SkyrillWiFi"));
}

QString SettingsPath(const QString& dataDir)
{
    return QDir(dataDir).filePath(MainIni::kFileName);
}

PrivateFolder::Access MakePrivate(const QString& dataDir)
{
    const PrivateFolder::Access access = PrivateFolder::Make(dataDir);
    MakeSettingsFilePrivate(dataDir);
    return access;
}

PrivateFolder::Access Prepare(const QString& dataDir, const QString& shippedSettingsFile)
{
    const PrivateFolder::Access access = PrivateFolder::Make(dataDir);
    const QString settings = SettingsPath(dataDir);
    if (!QFile::exists(settings))
        QFile::copy(shippedSettingsFile, settings); // an existing file is never replaced
    MakeSettingsFilePrivate(dataDir);
    return access;
}

} // namespace DataDirectory
