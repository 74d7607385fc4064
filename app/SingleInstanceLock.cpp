#include "app/SingleInstanceLock.h"

#include "settings/DataDirectory.h"
#include "settings/PrivateFolder.h"

#include <QDir>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& directory)
    : m_lock(QDir(directory).filePath(QStringLiteral("%1.lock").arg(QLatin1String(kName))))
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
