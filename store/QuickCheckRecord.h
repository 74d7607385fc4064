#pragma once

#include "store/DatabaseIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Kept beside a database (its name with "-checked" added): when SQLite's
// quick check of it last passed, and the database and its log as a store left
// them after its own last write since, while nothing but that store's writes
// had changed them. A file a store opens as that record left it needs no new
// check before it is written into for a day after the check; any other file
// is checked first (see CRecordStore::StartWriteCheck).
//
// Written after each commit without a flush: a record a crash cut short, or
// one that two writers mixed, fails its checksum and is no record, which
// only ever costs a check.
struct QuickCheckRecord {
    static constexpr qint64 kValidSeconds = 24 * 60 * 60;

    qint64 checkedAt = 0; // seconds since the epoch
    DatabaseIdentity left;
    QByteArray boot; // the system's start (ThisBoot) when the store left the file

    // Empty when missing or not whole.
    static std::optional<QuickCheckRecord> Read(const QString& databasePath);
    // Failures are not told: without a record the next opening checks.
    void Write(const QString& databasePath) const;

    // Whether the file, as it is now, needs no check before a write at
    // nowSeconds. Only a record of this start of the system vouches: what
    // reached the disk before a power cut, or before the system stopped, may
    // differ from what the store left with the system's cache.
    bool Vouches(const std::optional<DatabaseIdentity>& now, qint64 nowSeconds) const;
    // Whether a check done at checkedAt still stands at nowSeconds (a clock set back does not count).
    static bool Recent(qint64 checkedAt, qint64 nowSeconds);

    static QString PathFor(const QString& databasePath);
    // What tells this start of the system from every other (the kernel's boot
    // id); empty where the system does not tell it, and then no record vouches.
    static QByteArray ThisBoot();
};
