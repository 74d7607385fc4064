#pragma once

class SqliteConnection;

// Makes a group of statements one unit: kept on Commit(), rolled back when
// left without. Outside a transaction it begins one that takes the write lock
// at once; inside one it is a savepoint of the enclosing transaction.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection); // throws DatabaseError
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit(); // throws DatabaseError

private:
    SqliteConnection& m_connection;
    bool m_nested;
    bool m_done = false;
};
