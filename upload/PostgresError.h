#pragma once

#include <QString>

#include <stdexcept>

// What went wrong talking to the shared archive, sorted by what the mirror
// does next: a refused login waits for new settings, a newer schema for a
// newer program, anything else is tried again later.
enum class PostgresFailure {
    Unreachable,   // no connection, or it broke: try again
    LoginRefused,  // wrong password or user: wait until the settings change
    NewerSchema,   // the archive was made by a newer program: wait for an update
    ServerFull,    // the server's disk is full: try again
    AlreadyStored, // a row the archive holds already (a batch sent again): send it the slow, careful way
    Refused,       // anything else the server refused: try again
};

class PostgresError : public std::runtime_error {
public:
    PostgresError(PostgresFailure failure, const QString& line);
    PostgresFailure Failure() const { return m_failure; }
    // One line for the log and the status; never holds the password.
    const QString& Line() const { return m_line; }

private:
    PostgresFailure m_failure;
    QString m_line;
};
