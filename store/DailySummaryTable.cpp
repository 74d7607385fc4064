#include "store/DailySummaryTable.h"

#include "store/DailySummaryBuilder.h"
#include "store/DatabaseNames.h"
#include "store/RainDay.h"
#include "store/RecordRowReader.h"
#include "store/RecordsSql.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <array>
#include <limits>
#include <set>
#include <string>

namespace DailySummaryTable {
namespace {

using SqlText::Quoted;

// An extreme is two columns: the value and its time.
struct ExtremeColumn {
    std::string_view name;
    std::optional<TimedValue> DailySummary::*member;
};
constexpr std::array<ExtremeColumn, 7> kExtremes = {{
    {"High", &DailySummary::high},
    {"Low", &DailySummary::low},
    {"Gust", &DailySummary::gust},
    {"HumidityHigh", &DailySummary::humidityHigh},
    {"PressureLow", &DailySummary::pressureLow},
    {"PressureHigh", &DailySummary::pressureHigh},
    {"RainRate", &DailySummary::rainRate},
}};

struct SumColumn {
    std::string_view name;
    double DailySummary::*member;
};
constexpr std::array<SumColumn, 8> kSums = {{
    {"CoveredSeconds", &DailySummary::coveredSeconds},
    {"TemperatureSum", &DailySummary::temperatureSum},
    {"TemperatureSeconds", &DailySummary::temperatureSeconds},
    {"Rain", &DailySummary::rain},
    {"WindSum", &DailySummary::windSum},
    {"WindSeconds", &DailySummary::windSeconds},
    {"WindEast", &DailySummary::windEast},
    {"WindNorth", &DailySummary::windNorth},
}};

// Day, Records, the sums, then value and time of each extreme: the order of every statement here.
std::string ColumnList()
{
    std::string columns = Quoted("Day") + ", " + Quoted("Records");
    for (const SumColumn& sum : kSums)
        columns += ", " + Quoted(sum.name);
    for (const ExtremeColumn& extreme : kExtremes)
        columns += ", " + Quoted(extreme.name) + ", " + Quoted(std::string(extreme.name) + "Time");
    return columns;
}

constexpr int kColumnCount = 2 + static_cast<int>(kSums.size()) + 2 * static_cast<int>(kExtremes.size());

// The Records columns a summary is made of.
std::string SelectRecords()
{
    std::string sql = "SELECT ";
    const char* separator = "";
    for (std::string_view column :
         {RecordFields::Time, RecordFields::Interval, RecordFields::OutTemp, RecordFields::OutHumi, RecordFields::Rain,
          RecordFields::Wind, RecordFields::WindDirection, RecordFields::Gust, RecordFields::RelPressure}) {
        sql += separator + Quoted(column);
        separator = ", ";
    }
    return sql + RecordsSql::FromRecords() + RecordsSql::RangeCondition() + RecordsSql::OrderByTime();
}

class SummaryWriter {
public:
    explicit SummaryWriter(SqliteConnection& connection)
        : m_insert(connection,
                   "INSERT OR REPLACE INTO " + Quoted(kTable) + " (" + ColumnList() + ") VALUES (" + Placeholders()
                       + ")")
    {
    }

    void Write(const DailySummary& day)
    {
        int index = 1;
        m_insert.Bind(index++, day.day);
        m_insert.Bind(index++, day.records);
        for (const SumColumn& sum : kSums)
            m_insert.Bind(index++, day.*sum.member);
        for (const ExtremeColumn& extreme : kExtremes) {
            const std::optional<TimedValue>& value = day.*extreme.member;
            if (value) {
                m_insert.Bind(index++, value->value);
                m_insert.Bind(index++, value->time);
            } else {
                m_insert.BindNull(index++);
                m_insert.BindNull(index++);
            }
        }
        m_insert.Step();
        m_insert.Reset();
    }

private:
    static std::string Placeholders()
    {
        std::string text = "?";
        for (int i = 1; i < kColumnCount; ++i)
            text += ", ?";
        return text;
    }

    SqliteStatement m_insert;
};

// Streams the records from..to (from excluded) into one summary per day.
void SummariseRange(SqliteConnection& connection, double from, double to, SummaryWriter& writer)
{
    SqliteStatement rows(connection, SelectRecords());
    rows.Bind(rows.ParameterIndex("from"), from);
    rows.Bind(rows.ParameterIndex("to"), to);
    const RecordRowReader reader(rows, false);
    DailySummaryBuilder builder([&writer](const DailySummary& day) { writer.Write(day); });
    WeatherRecord record;
    while (rows.Step()) {
        record.SetAllMissing();
        reader.Read(rows, record);
        builder.Add(record);
    }
    builder.Finish();
}

void DeleteDays(SqliteConnection& connection, long long firstDay, long long lastDay)
{
    SqliteStatement remove(connection,
                           "DELETE FROM " + Quoted(kTable) + " WHERE " + Quoted("Day") + " BETWEEN ?1 AND ?2");
    remove.Bind(1, firstDay);
    remove.Bind(2, lastDay);
    remove.Step();
}

} // namespace

void Create(SqliteConnection& connection)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kTable) + " (" + Quoted("Day") + " INTEGER PRIMARY KEY, "
        + Quoted("Records") + " INTEGER NOT NULL";
    for (const SumColumn& sum : kSums)
        sql += ", " + Quoted(sum.name) + " REAL NOT NULL";
    for (const ExtremeColumn& extreme : kExtremes)
        sql += ", " + Quoted(extreme.name) + " REAL, " + Quoted(std::string(extreme.name) + "Time") + " REAL";
    connection.Execute((sql + ")").c_str());
}

void RefreshDaysOf(SqliteConnection& connection, std::span<const StoredRecordRef> rows)
{
    std::set<long long> days;
    for (const StoredRecordRef& row : rows)
        days.insert(RainDayOf(row.time));
    SummaryWriter writer(connection);
    for (long long day : days) {
        // A day whose rows all went (none do today) must not keep its old row.
        DeleteDays(connection, day, day);
        SummariseRange(connection, static_cast<double>(day), static_cast<double>(day + 1), writer);
    }
}

void Rebuild(SqliteConnection& connection)
{
    connection.Execute(("DELETE FROM " + Quoted(kTable)).c_str());
    SummaryWriter writer(connection);
    SummariseRange(connection, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), writer);
}

std::vector<DailySummary> Read(SqliteConnection& connection, long long firstDay, long long lastDay)
{
    SqliteStatement query(connection,
                          "SELECT " + ColumnList() + " FROM " + Quoted(kTable) + " WHERE " + Quoted("Day")
                              + " BETWEEN ?1 AND ?2 ORDER BY " + Quoted("Day"));
    query.Bind(1, firstDay);
    query.Bind(2, lastDay);
    std::vector<DailySummary> days;
    while (query.Step()) {
        DailySummary& day = days.emplace_back();
        int column = 0;
        day.day = query.Integer(column++);
        day.records = query.Integer(column++);
        for (const SumColumn& sum : kSums)
            day.*sum.member = query.Double(column++);
        for (const ExtremeColumn& extreme : kExtremes) {
            if (!query.IsNull(column))
                day.*extreme.member = TimedValue{query.Double(column), query.Double(column + 1)};
            column += 2;
        }
    }
    return days;
}

std::vector<DailySummary> ReadAll(const QString& databasePath)
{
    // Reading needs none of the whole-file check the record store makes before its first write.
    SqliteConnection connection(databasePath);
    return Read(connection, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
}

} // namespace DailySummaryTable
