#pragma once

#include "upload/PostgresError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>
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

    // A statement without values; returns how many rows it touched (0 when
    // it touches none by its nature).
    long long Execute(const char* sql);
    // A statement with its values bound ($1, $2, ...), null for a null
    // QByteArray; returns the first column of each row.
    std::vector<QByteArray> Query(const char* sql, const std::vector<QByteArray>& values = {});
    // COPY ... FROM STDIN with all of its data at once; returns the rows copied.
    long long CopyIn(const char* sql, std::string_view data);
    // The same in pieces, so the server stores the first rows while the
    // later ones are still being made: StartCopy, SendCopyData for each
    // piece, then EndCopy (the rows copied) or CancelCopy.
    void StartCopy(const char* sql);
    void SendCopyData(std::string_view data);
    long long EndCopy();
    // Ends a COPY under way without storing anything; never throws (a
    // broken connection has no COPY left to end).
    void CancelCopy() noexcept;

private:
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    Result Checked(pg_result* result, int expected);
    static long long RowsTouched(pg_result* result);
    [[noreturn]] void Fail(pg_result* result);

    struct ConnectionDeleter {
        void operator()(pg_conn* connection) const;
    };
    std::unique_ptr<pg_conn, ConnectionDeleter> m_connection;
};
