#include "store/ReadOnlyHistory.h"

#include "store/SqliteConnection.h"

ReadOnlyHistory::ReadOnlyHistory(const QString& databasePath)
    : m_connection(std::make_unique<SqliteConnection>(databasePath, SqliteConnection::Access::ReadOnly))
    , m_pager(std::make_unique<RecordRangePager>(*m_connection))
    , m_reducer(std::make_unique<ReducedRangeReader>(*m_connection))
{
}

ReadOnlyHistory::~ReadOnlyHistory() = default;
