#pragma once

#include <QString>

class SqliteConnection;

// Checking a history database for damage, and carrying what can still be
// read out of a damaged one.
namespace DatabaseRepair {

// SQLite's quick check of the file: empty when it found nothing wrong, else
// its first finding. Throws DatabaseError when the check cannot run.
QString QuickCheck(SqliteConnection& connection);

// What a file of this program's version lacks of its schema ("the table
// Param lacks its column PositionTime", a table missing): a file the download
// refuses although its pages are sound. Empty when nothing is missing, and
// for a file of an older version, which the program brings up to date itself.
// Throws DatabaseError when the file cannot be read.
QString SchemaFinding(SqliteConnection& connection);

// Whether the file needs repair: a finding of the quick check, a part of the
// schema missing, or a file SQLite cannot read as a database at all. Only
// reads. Throws DatabaseError for any other failure (a file that cannot be
// opened).
bool IsDamaged(const QString& databasePath);

// What to do about a damaged database, for the one message that tells of it.
QString Advice(const QString& databasePath);

struct Outcome {
    QString damagedCopy;          // where the damaged file is kept now
    long long recordsKept = 0;    // history records carried into the new database
    long long unreadableRows = 0; // rows of any table SQLite could not read
    // Records rows that could be read but hold values the console cannot
    // record (the damage changed them): left in the damaged copy, not carried.
    long long recordsSetAside = 0;
};

// Makes the next download into the database read the console's whole memory
// (Param::kReadWholeMemory). Throws DatabaseError.
void ReadWholeMemoryNextTime(SqliteConnection& connection);

// Moves the database at path aside, beside it with the time in its name, and
// starts a new one at path holding every row SQLite can still read from it
// (records, download position, reports and the tables other parts of the
// program keep there), with the rain per day and the daily summaries worked
// out again. A record with a value the console cannot have recorded is set
// aside, not carried. Rows on pages
// SQLite could not reach are neither carried nor counted: the next download
// reads the console's whole memory and stores again the records it still
// holds. Throws DatabaseError; the file is then where it was.
Outcome Repair(const QString& databasePath);

} // namespace DatabaseRepair
