#include "store/SqliteTransaction.h"

#include "store/DatabaseError.h"
#include "store/SqliteConnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection)
    : m_connection(connection)
    , m_nested(connection.InTransaction())
{
    m_connection.Execute(m_nested ? "SAVEPOINT unit" : "BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_done)
        return;
    try {
        m_connection.Execute(m_nested ? "ROLLBACK TO unit; RELEASE unit" : "ROLLBACK");
    } catch (const DatabaseError&) {
        // The engine has rolled back already (I/O error, disk full): nothing is left to undo.
    }
}

void SqliteTransaction::Commit()
{
    m_connection.Execute(m_nested ? "RELEASE unit" : "COMMIT");
    m_done = true;
}
