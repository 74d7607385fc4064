#include "store/FolderLinkLock.h"

#include "store/DatabaseNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

namespace {

QString LockPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QLatin1StringView(DatabaseNames::kLinkLockFileName));
}

// Whether the process that wrote the lock still runs that program: a PID the
// system gave to another program since is no holder.
bool Runs(const FolderLinkLock::Holder& holder)
{
    // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
    if (holder.pid <= 0 || (::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno != EPERM))
        return false;
    QFile command(QStringLiteral("/proc/%1/comm").arg(holder.pid));
    if (!command.open(QIODevice::ReadOnly))
        return true; // no way to tell: it runs
    // The kernel keeps the first 15 bytes of the program's name.
    const QByteArray name = command.readAll().trimmed();
    return holder.program.toLocal8Bit().left(15) == name;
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
    if (holder.pid == QCoreApplication::applicationPid() || !Runs(holder))
        return std::nullopt;
    return holder;
}
