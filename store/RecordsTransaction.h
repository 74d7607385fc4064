#pragma once

#include "store/UploadObservation.h"

#include <memory>
#include <optional>
#include <span>

class OutboxWriter;
class SqliteConnection;
class SqliteStatement;

// The open transaction of a history download, as the reading sinks see it:
// what a sink reads here includes the rows just stored, and what it writes
// here is committed or rolled back with them. Throws DatabaseError.
class RecordsTransaction {
public:
    ~RecordsTransaction();
    RecordsTransaction(const RecordsTransaction&) = delete;
    RecordsTransaction& operator=(const RecordsTransaction&) = delete;

    // The rain of the records stamped after `after` up to `upTo` (local
    // times); empty when no record lies there.
    std::optional<double> RainBetween(double after, double upTo);

    // Enqueues the observations in the upload outbox for the service (its
    // stored number). Returns how many older ones the outbox dropped to keep
    // its bound.
    long long Enqueue(int service, std::span<const UploadObservation> observations);

private:
    // On the connection whose transaction is open: only the store makes one
    // (CRecordStore::WithTransaction).
    friend class CRecordStore;
    explicit RecordsTransaction(SqliteConnection& connection);

    SqliteConnection& m_connection;
    std::unique_ptr<SqliteStatement> m_rain;
    std::unique_ptr<OutboxWriter> m_outbox;
};
