#include "store/DownloadFolderLock.h"

#include "store/DatabaseNames.h"
#include "store/FolderLinkLock.h"

#include <QDir>

namespace {

QString LockPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QLatin1StringView(DatabaseNames::kDownloadLockFileName));
}

} // namespace

DownloadFolderLock::DownloadFolderLock(const QString& dataDirectory)
    : m_dataDirectory(dataDirectory)
    , m_file(LockPath(dataDirectory))
{
    // A download may well take longer than Qt's 30 seconds: only a holder
    // that no longer runs makes the lock stale.
    m_file.setStaleLockTime(0);
}

bool DownloadFolderLock::TryLock()
{
    if (FolderLinkLock::OtherHolder(m_dataDirectory))
        return false;
    return m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError;
}

QString DownloadFolderLock::HolderText(const QString& dataDirectory)
{
    if (const auto link = FolderLinkLock::OtherHolder(dataDirectory))
        return link->Text();
    QLockFile file(LockPath(dataDirectory));
    FolderLinkLock::Holder download;
    QString host;
    if (!file.getLockInfo(&download.pid, &host, &download.program))
        return {};
    return download.Text();
}
