#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A database file and its write-ahead log as the file system tells them
// apart without reading a byte of them: device, inode, size, and the times in
// nanoseconds of the last change of their bytes and of their entry. Another
// program that writes into either file, replaces it or puts a copy in its
// place changes at least one of these. A log that is absent or empty holds
// nothing and is told as none.
struct DatabaseIdentity {
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    Stamp database;
    std::optional<Stamp> log;
    bool operator==(const DatabaseIdentity&) const = default;

    // Empty when the database file cannot be looked at.
    static std::optional<DatabaseIdentity> Of(const QString& databasePath);

    // The same, after giving each file a modification time of its own: the
    // fine clock's now. The kernel stamps a later write with its coarse clock,
    // which shares a value with the file's current time for a few milliseconds
    // after a write; so a write by anyone within those milliseconds would
    // change nothing of the above, but it always replaces this time. Empty when
    // a file cannot take the time (not its owner, a file system that keeps
    // only whole seconds) or when a write came between the stamp and the look.
    static std::optional<DatabaseIdentity> Marked(const QString& databasePath);
};
