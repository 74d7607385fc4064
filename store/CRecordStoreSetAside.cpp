#include "store/CRecordStore.h"

#include "store/DatabaseNames.h"
#include "store/RecordFields.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

// The store's side of the records set aside and of the offsets a download
// continues from.

int CRecordStore::SetAsideIfTimeTaken(const WeatherRecord& record, double downloadTime, bool& setAside)
{
    return Run([&] {
        SqliteConnection& connection = WritableConnection();
        if (!m_findTime)
            m_findTime = SetAsideRecords::TimeTakenQuery(connection);
        setAside = SetAsideRecords::TimeTaken(*m_findTime, record);
        if (setAside)
            SetAsideRecords::Add(connection, record, downloadTime,
                                 SetAsideRecords::SetAsideReason::OtherReadingsAtStoredTime);
    });
}

int CRecordStore::ListSetAside(std::vector<SetAsideRecords::Entry>& entries)
{
    return Run([&] { entries = SetAsideRecords::List(Connection()); });
}

int CRecordStore::RestoreSetAside(double from, double to, int& restored)
{
    restored = 0;
    if (BeginTransaction() != 0)
        return 1;
    std::vector<StoredRecordRef> rows;
    int moved = 0;
    const int failed = Run([&] {
        const SetAsideRecords::Restored result = SetAsideRecords::Restore(WritableConnection(), from, to);
        moved = result.moved;
        for (const auto& [rowId, time] : result.later)
            rows.push_back({rowId, time});
    });
    if (failed != 0 || (!rows.empty() && (FillRainSums(rows) != 0 || FillDailySummaries(rows) != 0))
        || CommitTransaction() != 0) {
        RollbackTransaction();
        return 1;
    }
    restored = moved;
    return 0;
}

int CRecordStore::LastStoredZone(std::optional<std::pair<double, ZoneReading>>& zone)
{
    return Run([&] {
        using SqlText::Quoted;
        SqliteStatement query(Connection(),
                              "SELECT " + Quoted(RecordFields::Time) + ", " + Quoted(RecordFields::UtcOffset) + ", "
                                  + Quoted(RecordFields::LocalTimeKind) + " FROM " + Quoted(DatabaseNames::kRecords)
                                  + " ORDER BY rowid DESC LIMIT 1");
        zone.reset();
        if (query.Step())
            zone = std::pair{
                query.Double(0),
                ZoneReading{static_cast<std::int32_t>(query.Integer(1)), static_cast<LocalTimeKind>(query.Integer(2))}};
    });
}

int CRecordStore::NewestRecordTime(std::optional<double>& time)
{
    return Run([&] {
        using SqlText::Quoted;
        SqliteStatement query(Connection(),
                              "SELECT max(" + Quoted(RecordFields::Time) + ") FROM " + Quoted(DatabaseNames::kRecords));
        time.reset();
        if (query.Step() && !query.IsNull(0))
            time = query.Double(0);
    });
}
