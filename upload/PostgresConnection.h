#pragma once

#include "upload/PostgresError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

// One libpq connection to the shared archive. The password goes to libpq as
// a parameter of its own, never inside the connection string (which is
// refused when it holds one) nor into a message. Every call throws
// PostgresError; a broken connection stays broken (make a new one).
class PostgresConnection {
public:
    // `connection` is a libpq connection string ("host=... dbname=...").
    PostgresConnection(const QString& connection, const QString& password);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Whether the connection string names a password of its own.
    static bool HoldsPassword(const QString& connection);

    // A statement without values.
    void Execute(const char* sql);
    // A statement with its values bound ($1, $2, ...), null for a null
    // QByteArray; returns the first column of each row.
    std::vector<QByteArray> Query(const char* sql, const std::vector<QByteArray>& values = {});
    // COPY ... FROM STDIN with the given text-format data.
    void CopyIn(const char* sql, const QByteArray& data);

private:
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    Result Checked(pg_result* result, int expected);
    [[noreturn]] void Fail(pg_result* result);

    struct ConnectionDeleter {
        void operator()(pg_conn* connection) const;
    };
    std::unique_ptr<pg_conn, ConnectionDeleter> m_connection;
};
