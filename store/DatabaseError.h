#pragma once

#include <QString>

#include <stdexcept>

// What went wrong with a database file, as far as its user can act on it.
enum class DatabaseFailure {
    Other,          // the text says what (a rule of the file, a fault of the program)
    NotOpen,        // no database is open
    CannotOpen,     // the file cannot be opened or made: its folder is missing or may not be written
    ReadOnly,       // the file or its folder may not be written
    DiskFull,       // no room left on the disk
    NotADatabase,   // the file is something else
    Damaged,        // the file is a database whose pages are damaged
    NewerVersion,   // written by a newer version of this program
    InUse,          // another program holds the file locked for too long
    ReadWriteError, // the disk could not be read or written
    OutOfMemory,
};

// A failure of the database layer. Raised inside the store and caught by
// each of its operations, which shows Text() and reports failure to its
// caller. Text() is one line naming the file and the cause; the engine's own
// wording appears only for a failure it alone can describe.
class DatabaseError : public std::runtime_error {
public:
    // A failure that only its text describes, not tied to a file.
    explicit DatabaseError(const QString& text);
    // detail: what the cause needs (the version found, the damage, the engine's text for Other).
    DatabaseError(DatabaseFailure failure, const QString& file, const QString& detail = {});
    // From an SQLite (extended) result code and the engine's text for it.
    static DatabaseError FromEngine(int resultCode, const QString& file, const QString& engineText);

    DatabaseFailure Failure() const { return m_failure; }
    const QString& File() const { return m_file; }
    // The failure in one line, naming the file (or fileIfUnknown when the
    // failure itself came without one).
    QString Text(const QString& fileIfUnknown = {}) const;

private:
    DatabaseFailure m_failure;
    QString m_file;
    QString m_detail;
};
