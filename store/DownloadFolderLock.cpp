#include "store/DownloadFolderLock.h"

#include "store/DatabaseNames.h"

#include <QDir>

DownloadFolderLock::DownloadFolderLock(const QString& dataDirectory)
    : m_file(QDir(dataDirectory).filePath(QLatin1StringView(DatabaseNames::kDownloadLockFileName)))
{
    // A download may well take longer than Qt's 30 seconds: only a holder
    // that no longer runs makes the lock stale.
    m_file.setStaleLockTime(0);
}

bool DownloadFolderLock::TryLock()
{
    return m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError;
}
