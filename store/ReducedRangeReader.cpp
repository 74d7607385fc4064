#include "store/ReducedRangeReader.h"

#include "station/NoValue.h"
#include "store/LocalTimeOffsets.h"
#include "store/RecordsSql.h"
#include "store/SeriesDecimation.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

using SqlText::Quoted;

constexpr const char* kAggregate = "SkyrillKeepColumnExtremes";
constexpr std::string_view kRowId = "RecordRowId";

// A value as the decimator sees it, with the row it came from.
struct RowPoint {
    double x = 0.0;
    double y = 0.0;
    long long rowId = 0;
};

// What the aggregate fills while the engine walks the range: one decimator a
// field. Its arguments are the time, the rowid and the fields' values.
struct Reduction {
    std::span<const RecordFields::Field* const> fields;
    std::vector<ColumnDecimatorOf<RowPoint>> decimators;
};

// The stored value as a record holds it (a float or a 32-bit integer, as
// the stored rows read back); nothing for a missing one.
std::optional<double> ValueOf(sqlite3_value* stored, const RecordFields::Field& field)
{
    if (sqlite3_value_type(stored) == SQLITE_NULL)
        return std::nullopt;
    if (field.type == RecordFields::Type::Integer) {
        const auto value = static_cast<std::int32_t>(sqlite3_value_int64(stored));
        return IsNoValue(value) ? std::nullopt : std::optional<double>(value);
    }
    const auto value = static_cast<float>(sqlite3_value_double(stored));
    return IsNoValue(value) ? std::nullopt : std::optional<double>(value);
}

void Step(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    auto& reduction = *static_cast<Reduction*>(sqlite3_user_data(context));
    const double time = sqlite3_value_double(arguments[0]);
    const long long rowId = sqlite3_value_int64(arguments[1]);
    try {
        for (int at = 2; at < count; ++at) {
            const auto field = static_cast<std::size_t>(at - 2);
            if (const auto value = ValueOf(arguments[at], *reduction.fields[field]))
                reduction.decimators[field].Add({time, *value, rowId});
        }
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(context);
    }
}

void Final(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

// The aggregate exists on the connection only while one reduction runs, so
// no statement can reach it with a reduction that is gone.
class RegisteredAggregate {
public:
    RegisteredAggregate(SqliteConnection& connection, int arguments, Reduction& reduction)
        : m_connection(connection)
        , m_arguments(arguments)
    {
        if (sqlite3_create_function_v2(m_connection.Handle(), kAggregate, m_arguments, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                       &reduction, nullptr, Step, Final, nullptr)
            != SQLITE_OK)
            m_connection.ThrowLastError();
    }
    ~RegisteredAggregate()
    {
        sqlite3_create_function_v2(m_connection.Handle(), kAggregate, m_arguments, SQLITE_UTF8, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    RegisteredAggregate(const RegisteredAggregate&) = delete;
    RegisteredAggregate& operator=(const RegisteredAggregate&) = delete;

private:
    SqliteConnection& m_connection;
    int m_arguments;
};

// The rows reach the aggregate in the order of the inner query: an outer
// aggregate never merges a subquery that has its own ORDER BY.
std::string ReductionSql(std::span<const RecordFields::Field* const> fields)
{
    std::string inner = "SELECT rowid AS " + Quoted(kRowId) + ", " + Quoted(RecordFields::Time);
    std::string arguments = Quoted(RecordFields::Time) + ", " + Quoted(kRowId);
    for (const RecordFields::Field* field : fields) {
        inner += ", " + Quoted(field->name);
        arguments += ", " + Quoted(field->name);
    }
    inner += RecordsSql::FromRecords() + RecordsSql::RangeCondition() + RecordsSql::OrderByTime();
    return std::string("SELECT ") + kAggregate + "(" + arguments + ") FROM (" + inner + ")";
}

// The UTC instant of each kept row, by the offset stored with it.
class RowInstants {
public:
    explicit RowInstants(SqliteConnection& connection)
        : m_offset(connection,
                   "SELECT " + Quoted(RecordFields::UtcOffset) + " FROM " + Quoted(DatabaseNames::kRecords)
                       + " WHERE rowid = :row")
        , m_row(m_offset.ParameterIndex("row"))
    {
    }

    qint64 Of(const RowPoint& point)
    {
        auto known = m_seen.find(point.rowId);
        if (known == m_seen.end()) {
            WeatherRecord row;
            row.Time = point.x;
            m_offset.Reset();
            m_offset.Bind(m_row, point.rowId);
            if (m_offset.Step() && !m_offset.IsNull(0))
                row.UtcOffset = static_cast<std::int32_t>(m_offset.Integer(0));
            row = WithKnownOffset(row);
            known = m_seen.emplace(point.rowId, UtcSecondsOf(row.Time, row.UtcOffset)).first;
        }
        return known->second;
    }

private:
    SqliteStatement m_offset;
    int m_row;
    std::unordered_map<long long, qint64> m_seen;
};

} // namespace

ReducedRangeReader::ReducedRangeReader(SqliteConnection& connection) : m_connection(connection)
{
}

std::vector<std::vector<ReducedPoint>>
ReducedRangeReader::Read(double from, double to, std::span<const RecordFields::Field* const> fields, int pixelColumns)
{
    Reduction reduction{
        fields,
        std::vector<ColumnDecimatorOf<RowPoint>>(fields.size(), ColumnDecimatorOf<RowPoint>(from, to, pixelColumns))};
    {
        RegisteredAggregate aggregate(m_connection, static_cast<int>(fields.size()) + 2, reduction);
        SqliteStatement query(m_connection, ReductionSql(fields));
        query.Bind(query.ParameterIndex("from"), from);
        query.Bind(query.ParameterIndex("to"), to);
        query.Step();
    }

    RowInstants instants(m_connection);
    std::vector<std::vector<ReducedPoint>> reduced(fields.size());
    for (std::size_t at = 0; at < fields.size(); ++at) {
        const std::vector<RowPoint> kept = reduction.decimators[at].Finish();
        reduced[at].reserve(kept.size());
        for (const RowPoint& point : kept)
            reduced[at].push_back({point.x, instants.Of(point), point.y});
    }
    return reduced;
}
