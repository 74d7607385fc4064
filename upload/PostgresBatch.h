#pragma once

#include "upload/PostgresArchive.h"
#include "upload/PostgresCopyRows.h"

#include <cstddef>

class PostgresConnection;

// One batch on its way into the archive's records, in one transaction. The
// rows go by COPY straight into records while they are still being read, the
// fast way for rows the server does not hold yet. A batch the server holds
// already, wholly or in part (the program died after the server's commit and
// before its queue heard of it), makes that COPY fail on the primary key: the
// batch then goes once more through a temporary table and INSERT ... ON
// CONFLICT DO NOTHING, which stores none of it twice. Every call throws
// PostgresError; a batch not committed is rolled back.
class PostgresBatch {
public:
    PostgresBatch(PostgresConnection& connection, const ArchiveStation& station);
    ~PostgresBatch();
    PostgresBatch(const PostgresBatch&) = delete;
    PostgresBatch& operator=(const PostgresBatch&) = delete;

    // Rows gone from Records are left out.
    void Add(const MirrorRow& row);
    // Stores the batch and the station's entry, and commits; returns how
    // many rows were new on the server. A batch of no rows sends nothing.
    long long Commit();

private:
    void Send();
    long long StoreAgainSkippingHeld();
    void UpsertStation();

    PostgresConnection& m_connection;
    const ArchiveStation m_station;
    PostgresCopyRows m_rows;
    std::size_t m_sent = 0; // bytes of m_rows already with the server
    bool m_inTransaction = false;
    bool m_copying = false;
};
