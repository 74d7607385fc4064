#include "store/DatabaseIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

QString LogOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-wal");
}

std::optional<DatabaseIdentity::Stamp> StampOf(const QString& path)
{
    struct stat status { };
    if (::stat(path.toLocal8Bit().constData(), &status) != 0)
        return std::nullopt;
    return DatabaseIdentity::Stamp{
        .device = static_cast<std::uint64_t>(status.st_dev),
        .inode = static_cast<std::uint64_t>(status.st_ino),
        .size = static_cast<std::int64_t>(status.st_size),
        .modifiedNs = Nanoseconds(status.st_mtim),
        .changedNs = Nanoseconds(status.st_ctim),
    };
}

// The fine clock's now as the file's modification time (its access time left
// alone); the time given, or empty when the file would not take it.
std::optional<timespec> Mark(const QString& path)
{
    timespec times[2] = {{0, UTIME_OMIT}, {}};
    if (::clock_gettime(CLOCK_REALTIME, &times[1]) != 0
        || ::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0) != 0)
        return std::nullopt;
    return times[1];
}

bool Holds(const DatabaseIdentity::Stamp& stamp, const timespec& mark)
{
    return stamp.modifiedNs == Nanoseconds(mark);
}

} // namespace

std::optional<DatabaseIdentity> DatabaseIdentity::Of(const QString& databasePath)
{
    const auto database = StampOf(databasePath);
    if (!database)
        return std::nullopt;
    auto log = StampOf(LogOf(databasePath));
    if (log && log->size == 0)
        log.reset();
    return DatabaseIdentity{*database, log};
}

std::optional<DatabaseIdentity> DatabaseIdentity::Marked(const QString& databasePath)
{
    const auto before = Of(databasePath);
    if (!before)
        return std::nullopt;
    const auto databaseMark = Mark(databasePath);
    const auto logMark = before->log ? Mark(LogOf(databasePath)) : std::nullopt;
    if (!databaseMark || (before->log && !logMark))
        return std::nullopt;
    auto marked = Of(databasePath);
    if (!marked || !Holds(marked->database, *databaseMark) || marked->log.has_value() != logMark.has_value()
        || (logMark && !Holds(*marked->log, *logMark)))
        return std::nullopt;
    return marked;
}
