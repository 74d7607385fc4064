#pragma once

#include <QString>

class SqliteConnection;

// Checking a history database for damage, and carrying what can still be
// read out of a damaged one.
namespace DatabaseRepair {

// SQLite's quick check of the file: empty when it found nothing wrong, else
// its first finding. Throws DatabaseError when the check cannot run.
QString QuickCheck(SqliteConnection& connection);

// Whether the file needs repair: a finding of the quick check, or a file
// SQLite cannot read as a database at all. Throws DatabaseError for any other
// failure (a file that cannot be opened).
bool IsDamaged(const QString& databasePath);

// What to do about a damaged database, for the one message that tells of it.
QString Advice(const QString& databasePath);

struct Outcome {
    QString damagedCopy;          // where the damaged file is kept now
    long long recordsKept = 0;    // history records carried into the new database
    long long unreadableRows = 0; // rows of any table SQLite could not read
};

// Makes the next download into the database read the console's whole memory
// (Param::kReadWholeMemory). Throws DatabaseError.
void ReadWholeMemoryNextTime(SqliteConnection& connection);

// Moves the database at path aside, beside it with the time in its name, and
// starts a new one at path holding every row SQLite can still read from it
// (records, download position, reports and the tables other parts of the
// program keep there), with the rain per day and the daily summaries worked out again. Rows on pages
// SQLite could not reach are neither carried nor counted: the next download
// reads the console's whole memory and stores again the records it still
// holds. Throws DatabaseError; the file is then where it was.
Outcome Repair(const QString& databasePath);

} // namespace DatabaseRepair
