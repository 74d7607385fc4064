#pragma once

#include "station/WeatherRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteConnection;
class SqliteStatement;

// Records of a changed ring that the database could not take without
// putting a second reading beside one it holds: the console (another one, or
// one whose memory was refilled with another past) has a record at a local
// time, with the same UTC offset, that Records already holds with other
// readings. They wait in their own table, with the same columns as Records
// and when and why they were set aside, until the user restores them.
namespace SetAsideRecords {

inline constexpr std::string_view kTable = "SetAsideRecords";
inline constexpr std::string_view SetAsideAt = "SetAsideAt"; // local date-time of the download
inline constexpr std::string_view Reason = "Reason";         // a SetAsideReason

enum class SetAsideReason : int {
    OtherReadingsAtStoredTime = 1,
};

struct Entry {
    long long id = 0;
    WeatherRecord record;
    double setAsideAt = 0.0;
    SetAsideReason reason = SetAsideReason::OtherReadingsAtStoredTime;
};

// The table (when missing); part of the schema's upgrade.
void Create(SqliteConnection& connection);

// The query of TimeTaken, prepared once for a download's records.
std::unique_ptr<SqliteStatement> TimeTakenQuery(SqliteConnection& connection);
// Whether Records holds a row at the record's time (within a second) with
// its UTC offset.
bool TimeTaken(SqliteStatement& query, const WeatherRecord& record);

void Add(SqliteConnection& connection, const WeatherRecord& record, double setAsideAt, SetAsideReason reason);

// The records set aside with from <= Time <= to (all when empty), oldest first.
std::vector<Entry> List(SqliteConnection& connection, std::optional<double> from = {}, std::optional<double> to = {});

struct Restored {
    int moved = 0;
    // The rows of Records from the span on (rowid, time), whose rain sums now
    // count the restored rain; none when nothing moved.
    std::vector<std::pair<long long, double>> later;
};

// Moves the records set aside with from <= Time <= to into Records, each
// replacing the rows there of its time and offset, and refills the rain per day.
Restored Restore(SqliteConnection& connection, double from, double to);

// A short English text of the reason, for listings.
std::string ReasonText(SetAsideReason reason);

} // namespace SetAsideRecords
