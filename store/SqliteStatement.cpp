#include "store/SqliteStatement.h"

#include "store/DatabaseError.h"
#include "store/SqliteConnection.h"

#include <sqlite3.h>

#include <string>

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql) : m_connection(&connection)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection.Handle(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        connection.ThrowLastError();
    m_statement.reset(raw);
}

void SqliteStatement::Bind(int index, double value)
{
    if (sqlite3_bind_double(m_statement.get(), index, value) != SQLITE_OK)
        m_connection->ThrowLastError();
}

void SqliteStatement::BindNull(int index)
{
    if (sqlite3_bind_null(m_statement.get(), index) != SQLITE_OK)
        m_connection->ThrowLastError();
}

void SqliteStatement::Bind(int index, long long value)
{
    if (sqlite3_bind_int64(m_statement.get(), index, value) != SQLITE_OK)
        m_connection->ThrowLastError();
}

void SqliteStatement::Bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_statement.get(), index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        m_connection->ThrowLastError();
}

int SqliteStatement::ParameterIndex(std::string_view name) const
{
    const std::string parameter = ":" + std::string(name);
    const int index = sqlite3_bind_parameter_index(m_statement.get(), parameter.c_str());
    if (index == 0)
        throw DatabaseError(QStringLiteral("No parameter %1 in the statement").arg(QString::fromStdString(parameter)));
    return index;
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    DatabaseError error = m_connection->LastError();
    sqlite3_reset(m_statement.get());
    throw error;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_statement.get());
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement.get());
}

int SqliteStatement::ColumnIndex(const QString& name) const
{
    const QByteArray utf8 = name.toUtf8();
    return ColumnIndex(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

int SqliteStatement::ColumnIndex(std::string_view name) const
{
    const int count = ColumnCount();
    for (int column = 0; column < count; ++column) {
        const char* columnName = sqlite3_column_name(m_statement.get(), column);
        if (columnName && sqlite3_strnicmp(columnName, name.data(), static_cast<int>(name.size())) == 0
            && columnName[name.size()] == '\0')
            return column;
    }
    return -1;
}

int SqliteStatement::RequiredColumnIndex(std::string_view name) const
{
    const int column = ColumnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("Item cannot be found: %1")
                                .arg(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()))));
    return column;
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement.get(), column) == SQLITE_NULL;
}

double SqliteStatement::Double(int column) const
{
    return sqlite3_column_double(m_statement.get(), column);
}

long long SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

QVariant SqliteStatement::Value(int column) const
{
    switch (sqlite3_column_type(m_statement.get(), column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant::fromValue(Integer(column));
    case SQLITE_FLOAT: return Double(column);
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column)));
    }
}
