#include "store/FolderLinkLock.h"

#include "store/DatabaseNames.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <csignal>

namespace {

QString LockPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QLatin1StringView(DatabaseNames::kLinkLockFileName));
}

bool Runs(qint64 pid)
{
    // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString FolderLinkLock::Holder::Text() const
{
    const QString name = program.isEmpty() ? QStringLiteral("a program") : program;
    return QStringLiteral("%1, PID %2").arg(name).arg(pid);
}

FolderLinkLock::FolderLinkLock(const QString& dataDirectory) : m_file(LockPath(dataDirectory))
{
    // The holder runs for days: only one that no longer runs makes the lock stale.
    m_file.setStaleLockTime(0);
}

bool FolderLinkLock::TryLock()
{
    return m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError;
}

void FolderLinkLock::Release()
{
    m_file.unlock();
}

std::optional<FolderLinkLock::Holder> FolderLinkLock::OtherHolder(const QString& dataDirectory)
{
    QLockFile file(LockPath(dataDirectory));
    Holder holder;
    QString host;
    if (!file.getLockInfo(&holder.pid, &host, &holder.program))
        return std::nullopt;
    if (holder.pid == QCoreApplication::applicationPid() || !Runs(holder.pid))
        return std::nullopt;
    return holder;
}
