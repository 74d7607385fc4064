#include "upload/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

namespace {

// SQLSTATE classes and codes that decide what the mirror does next.
constexpr const char* kInvalidPassword = "28P01";
constexpr const char* kInvalidAuthorization = "28000";
constexpr const char* kDiskFull = "53100";
constexpr const char* kUniqueViolation = "23505";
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
    // libpq takes the parameters in order, a later one over an earlier one.
    // First the link's own deadlines, which the connection string may change:
    // the mirror's calls block, and a link that drops without a word (a Wi-Fi
    // gone, a router restarted) would otherwise hold a COPY or a COMMIT's
    // answer, and with it the mirror's thread, until TCP gives up after many
    // minutes. Keepalives find a silent peer within a minute; tcp_user_timeout
    // (ms) ends a connection whose data goes unacknowledged that long.
    // Then expand_dbname: the "dbname" value is the whole connection string;
    // the password after it is one parameter of its own.
    // Every text this program sends is UTF-8, whatever the server's or the PC's encoding.
    const char* keywords[]
        = {"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
           "dbname",     "password",        "connect_timeout",     "application_name", "client_encoding",
           nullptr};
    const char* values[] = {"1",
                            "30",
                            "10",
                            "3",
                            "60000",
                            dsn.constData(),
                            secret.isEmpty() ? nullptr : secret.constData(),
                            "10",
                            "skyrill-mirror",
                            "UTF8",
                            nullptr};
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
    // The server's own words without its "ERROR:" in front.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString message = FirstLine(primary ? primary : PQerrorMessage(m_connection.get()));
    PostgresFailure failure = PostgresFailure::Refused;
    if (PQstatus(m_connection.get()) != CONNECTION_OK
        || (state && std::strncmp(state, kConnectionExceptionClass, 2) == 0))
        failure = PostgresFailure::Unreachable;
    else if (state && std::strcmp(state, kDiskFull) == 0)
        failure = PostgresFailure::ServerFull;
    else if (state && std::strcmp(state, kUniqueViolation) == 0)
        failure = PostgresFailure::AlreadyStored;
    else if (state && (std::strcmp(state, kInvalidPassword) == 0 || std::strcmp(state, kInvalidAuthorization) == 0))
        failure = PostgresFailure::LoginRefused;
    PQclear(result);
    const QString lead = failure == PostgresFailure::Unreachable
        ? QStringLiteral("Lost the connection to the archive: ")
        : failure == PostgresFailure::ServerFull ? QStringLiteral("The archive's server has no room left: ")
                                                 : QStringLiteral("The archive refused: ");
    throw PostgresError(failure, lead + message);
}

PostgresConnection::Result PostgresConnection::Checked(pg_result* result, int expected)
{
    if (!result || PQresultStatus(result) != expected)
        Fail(result);
    return Result(result);
}

long long PostgresConnection::RowsTouched(pg_result* result)
{
    const char* rows = PQcmdTuples(result);
    return rows && *rows ? std::strtoll(rows, nullptr, 10) : 0;
}

long long PostgresConnection::Execute(const char* sql)
{
    Result result(PQexec(m_connection.get(), sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(result.release());
    return RowsTouched(result.get());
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

long long PostgresConnection::CopyIn(const char* sql, std::string_view data)
{
    StartCopy(sql);
    SendCopyData(data);
    return EndCopy();
}

void PostgresConnection::StartCopy(const char* sql)
{
    Checked(PQexec(m_connection.get(), sql), PGRES_COPY_IN);
}

void PostgresConnection::SendCopyData(std::string_view data)
{
    if (PQputCopyData(m_connection.get(), data.data(), static_cast<int>(data.size())) != 1)
        Fail(nullptr);
}

long long PostgresConnection::EndCopy()
{
    if (PQputCopyEnd(m_connection.get(), nullptr) != 1)
        Fail(nullptr);
    pg_result* result = PQgetResult(m_connection.get());
    // COPY leaves one more (empty) result behind, a failed one too.
    while (pg_result* rest = PQgetResult(m_connection.get()))
        PQclear(rest);
    return RowsTouched(Checked(result, PGRES_COMMAND_OK).get());
}

void PostgresConnection::CancelCopy() noexcept
{
    if (PQputCopyEnd(m_connection.get(), "cancelled by the program") != 1)
        return;
    while (pg_result* rest = PQgetResult(m_connection.get()))
        PQclear(rest);
}
