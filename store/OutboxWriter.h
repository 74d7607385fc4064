#pragma once

#include "store/UploadObservation.h"

#include <memory>
#include <span>

class SqliteConnection;
class SqliteStatement;

// Writes observations into the upload outbox for one service (by its stored
// number). Bounded: a service keeps at most kKeptDays of observations before
// its newest; older ones are dropped and counted in the service's status.
// The tables must exist (UploadTables). Throws DatabaseError.
class OutboxWriter {
public:
    static constexpr qint64 kKeptDays = 30;

    explicit OutboxWriter(SqliteConnection& connection);
    ~OutboxWriter();
    OutboxWriter(const OutboxWriter&) = delete;
    OutboxWriter& operator=(const OutboxWriter&) = delete;

    // Adds the observations as one unit: inside the caller's open transaction
    // (a savepoint of it), else in a transaction of its own. Returns how many
    // older observations of the service were dropped to keep the bound.
    long long Add(int service, std::span<const UploadObservation> observations);

private:
    long long DropBeyondBound(int service);

    SqliteConnection& m_connection;
    std::unique_ptr<SqliteStatement> m_insert;
};
