#include "upload/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>

namespace {

// SQLSTATE classes and codes that decide what the mirror does next.
constexpr const char* kInvalidPassword = "28P01";
constexpr const char* kInvalidAuthorization = "28000";
constexpr const char* kDiskFull = "53100";
constexpr const char* kConnectionExceptionClass = "08";

QString FirstLine(const char* message)
{
    return QString::fromUtf8(message).trimmed().section(QLatin1Char('\n'), 0, 0);
}

// A failed connection attempt: libpq keeps no SQLSTATE for it, so its
// message tells a refused login apart from a server that is away.
PostgresFailure ConnectFailure(const QString& message)
{
    if (message.contains(QLatin1String("password authentication failed"))
        || message.contains(QLatin1String("no password supplied"))
        || message.contains(QLatin1String("no pg_hba.conf entry")))
        return PostgresFailure::LoginRefused;
    return PostgresFailure::Unreachable;
}

} // namespace

void PostgresConnection::ResultDeleter::operator()(pg_result* result) const
{
    PQclear(result);
}

void PostgresConnection::ConnectionDeleter::operator()(pg_conn* connection) const
{
    PQfinish(connection);
}

bool PostgresConnection::HoldsPassword(const QString& connection)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options)
        return false;
    bool holds = false;
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "password") == 0 && option->val && *option->val)
            holds = true;
    PQconninfoFree(options);
    return holds;
}

PostgresConnection::PostgresConnection(const QString& connection, const QString& password)
{
    if (HoldsPassword(connection))
        throw PostgresError(PostgresFailure::LoginRefused,
                            QStringLiteral("The connection string holds a password: give it as the password instead"));
    const QByteArray dsn = connection.toUtf8();
    const QByteArray secret = password.toUtf8();
    // expand_dbname: the "dbname" value is the whole connection string; the
    // password after it is one parameter of its own.
    const char* keywords[] = {"dbname", "password", "connect_timeout", "application_name", nullptr};
    const char* values[]
        = {dsn.constData(), secret.isEmpty() ? nullptr : secret.constData(), "10", "skyrill-mirror", nullptr};
    m_connection.reset(PQconnectdbParams(keywords, values, 1));
    if (!m_connection)
        throw PostgresError(PostgresFailure::Unreachable, QStringLiteral("Out of memory connecting to the archive"));
    if (PQstatus(m_connection.get()) != CONNECTION_OK) {
        const QString message = FirstLine(PQerrorMessage(m_connection.get()));
        throw PostgresError(ConnectFailure(message), QStringLiteral("Cannot connect to the archive: ") + message);
    }
    // The server's notices ("already exists, skipping") are no news to anyone.
    PQsetNoticeProcessor(
        m_connection.get(), [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() = default;

void PostgresConnection::Fail(pg_result* result)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = FirstLine(result ? PQresultErrorMessage(result) : PQerrorMessage(m_connection.get()));
    PostgresFailure failure = PostgresFailure::Refused;
    if (PQstatus(m_connection.get()) != CONNECTION_OK
        || (state && std::strncmp(state, kConnectionExceptionClass, 2) == 0))
        failure = PostgresFailure::Unreachable;
    else if (state && std::strcmp(state, kDiskFull) == 0)
        failure = PostgresFailure::ServerFull;
    else if (state && (std::strcmp(state, kInvalidPassword) == 0 || std::strcmp(state, kInvalidAuthorization) == 0))
        failure = PostgresFailure::LoginRefused;
    PQclear(result);
    const QString lead = failure == PostgresFailure::Unreachable
        ? QStringLiteral("Lost the connection to the archive: ")
        : QStringLiteral("The archive refused: ");
    throw PostgresError(failure, lead + message);
}

PostgresConnection::Result PostgresConnection::Checked(pg_result* result, int expected)
{
    if (!result || PQresultStatus(result) != expected)
        Fail(result);
    return Result(result);
}

void PostgresConnection::Execute(const char* sql)
{
    Result result(PQexec(m_connection.get(), sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(result.release());
}

std::vector<QByteArray> PostgresConnection::Query(const char* sql, const std::vector<QByteArray>& values)
{
    std::vector<const char*> pointers;
    pointers.reserve(values.size());
    for (const QByteArray& value : values)
        pointers.push_back(value.isNull() ? nullptr : value.constData());
    Result result(PQexecParams(m_connection.get(), sql, static_cast<int>(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(result.release());
    std::vector<QByteArray> column;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        column.emplace_back(PQgetvalue(result.get(), row, 0), PQgetlength(result.get(), row, 0));
    return column;
}

void PostgresConnection::CopyIn(const char* sql, const QByteArray& data)
{
    Checked(PQexec(m_connection.get(), sql), PGRES_COPY_IN);
    if (PQputCopyData(m_connection.get(), data.constData(), static_cast<int>(data.size())) != 1
        || PQputCopyEnd(m_connection.get(), nullptr) != 1)
        Fail(nullptr);
    Checked(PQgetResult(m_connection.get()), PGRES_COMMAND_OK);
    // COPY leaves one more (empty) result behind.
    while (pg_result* rest = PQgetResult(m_connection.get()))
        PQclear(rest);
}
