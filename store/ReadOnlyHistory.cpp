#include "store/ReadOnlyHistory.h"

#include "store/SqliteConnection.h"

ReadOnlyHistory::ReadOnlyHistory(const QString& databasePath)
    : m_connection(std::make_unique<SqliteConnection>(databasePath, SqliteConnection::Access::ReadOnly))
    , m_pager(std::make_unique<RecordRangePager>(*m_connection))
{
}

ReadOnlyHistory::~ReadOnlyHistory() = default;
