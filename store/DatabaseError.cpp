#include "store/DatabaseError.h"

#include <QDir>

#include <sqlite3.h>

namespace {

DatabaseFailure FailureOf(int resultCode)
{
    switch (resultCode & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_READONLY: return DatabaseFailure::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DatabaseFailure::InUse;
    case SQLITE_NOMEM: return DatabaseFailure::OutOfMemory;
    case SQLITE_IOERR: return DatabaseFailure::ReadWriteError;
    case SQLITE_CORRUPT: return DatabaseFailure::Damaged;
    case SQLITE_FULL: return DatabaseFailure::DiskFull;
    case SQLITE_CANTOPEN: return DatabaseFailure::CannotOpen;
    case SQLITE_NOTADB: return DatabaseFailure::NotADatabase;
    default: return DatabaseFailure::Other;
    }
}

QString Sentence(DatabaseFailure failure, const QString& file, const QString& detail)
{
    switch (failure) {
    case DatabaseFailure::NotOpen:
        return file.isEmpty() ? QStringLiteral("The database is not open.")
                              : QStringLiteral("The database %1 is not open.").arg(file);
    case DatabaseFailure::CannotOpen:
        return QStringLiteral("Cannot open the database %1: its folder is missing or may not be written.").arg(file);
    case DatabaseFailure::ReadOnly:
        return QStringLiteral("Cannot write to the database %1: the file or its folder is read-only.").arg(file);
    case DatabaseFailure::DiskFull:
        return QStringLiteral("Cannot write to the database %1: the disk is full.").arg(file);
    case DatabaseFailure::NotADatabase: return QStringLiteral("The file %1 is not a database.").arg(file);
    case DatabaseFailure::Damaged:
        return detail.isEmpty() ? QStringLiteral("The database %1 is damaged.").arg(file)
                                : QStringLiteral("The database %1 is damaged: %2").arg(file, detail);
    case DatabaseFailure::NewerVersion:
        return QStringLiteral("The database %1 was written by a newer version of this program (version %2).")
            .arg(file, detail);
    case DatabaseFailure::InUse: return QStringLiteral("The database %1 is in use by another program.").arg(file);
    case DatabaseFailure::ReadWriteError:
        return QStringLiteral("The database %1 could not be read or written: the disk failed.").arg(file);
    case DatabaseFailure::OutOfMemory: return QStringLiteral("Out of memory while using the database %1.").arg(file);
    case DatabaseFailure::Other: break;
    }
    return file.isEmpty() ? detail : QStringLiteral("The database %1: %2").arg(file, detail);
}

} // namespace

DatabaseError::DatabaseError(const QString& text) : DatabaseError(DatabaseFailure::Other, QString(), text)
{
}

DatabaseError::DatabaseError(DatabaseFailure failure, const QString& file, const QString& detail)
    : std::runtime_error(Sentence(failure, QDir::toNativeSeparators(file), detail).toStdString())
    , m_failure(failure)
    , m_file(file)
    , m_detail(detail)
{
}

DatabaseError DatabaseError::FromEngine(int resultCode, const QString& file, const QString& engineText)
{
    const DatabaseFailure failure = FailureOf(resultCode);
    return {failure, file, failure == DatabaseFailure::Other ? engineText : QString()};
}

QString DatabaseError::Text(const QString& fileIfUnknown) const
{
    return Sentence(m_failure, QDir::toNativeSeparators(m_file.isEmpty() ? fileIfUnknown : m_file), m_detail);
}
