#include "settings/DataDirectory.h"
#include "settings/MainIni.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace DataDirectory {

namespace {

constexpr auto kUserOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                 QFile::WriteUser | QFile::ExeUser;
constexpr auto kUserOnlyFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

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

bool Prepare(const QString& dataDir, const QString& shippedSettingsFile)
{
    QDir dir(dataDir);
    if (!dir.exists() && dir.mkpath(QStringLiteral(".")))
        QFile::setPermissions(dir.absolutePath(), kUserOnlyFolder);

    const QString settings = SettingsPath(dataDir);
    if (!QFile::exists(settings))
        QFile::copy(shippedSettingsFile, settings); // an existing file is never replaced
    // A read-only settings file (a copy from read-only media, or the
    // program's own resource) must take the program's writes.
    if (QFile::exists(settings))
        QFile::setPermissions(settings, kUserOnlyFile);
    return dir.exists();
}

} // namespace DataDirectory
