#include "app/shell/SingleInstanceLock.h"

#include "settings/DataDirectory.h"
#include "settings/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& directory, const QString& name)
    : m_lock(QDir(directory).filePath(name + QStringLiteral(".lock")))
{
    // The program runs for days: never treat a running copy's lock as stale by
    // its age; a lock whose process is gone is still taken over.
    m_lock.setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::TryLock()
{
    return m_lock.tryLock(0);
}

void SingleInstanceLock::Release()
{
    m_lock.unlock();
}

QString SingleInstanceLock::DefaultDirectory()
{
    return ChooseDirectory(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), FallbackDirectory());
}

QString SingleInstanceLock::ChooseDirectory(const QString& runtimeDir, const QString& fallbackDir)
{
    using PrivateFolder::Access;
    if (!runtimeDir.isEmpty() && PrivateFolder::Check(runtimeDir) == Access::UserOnly)
        return runtimeDir;
    return PrivateFolder::Make(fallbackDir) == Access::UserOnly ? fallbackDir : QString();
}

QString SingleInstanceLock::FallbackDirectory()
{
    return QDir(DataDirectory::DefaultPath()).filePath(QStringLiteral("run"));
}

QString SingleInstanceLock::FolderName(const QString& dataFolder)
{
    const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return QLatin1String(kName) + u'-' + QString::fromLatin1(digest.toHex().left(16));
}

QString SingleInstanceLock::ChannelName(const QString& dataFolder)
{
    const bool usersOwn = QDir::cleanPath(QDir(dataFolder).absolutePath())
        == QDir::cleanPath(QDir(DataDirectory::DefaultPath()).absolutePath());
    return usersOwn ? QLatin1String(kName) : FolderName(dataFolder);
}
