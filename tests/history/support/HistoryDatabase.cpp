#include "HistoryDatabase.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"

#include <gtest/gtest.h>

HistoryDatabase::HistoryDatabase()
{
    CRecordStore store(m_boxes);
    EXPECT_EQ(store.Open(Path()), 0);
}

QString HistoryDatabase::Path() const
{
    return m_folder.filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
}

void HistoryDatabase::Add(const std::vector<WeatherRecord>& records)
{
    CRecordStore store(m_boxes);
    ASSERT_EQ(store.Open(Path()), 0);
    WeatherRecord buffer;
    store.m_pRecord = &buffer;
    ASSERT_EQ(store.BeginTransaction(), 0);
    for (const WeatherRecord& record : records) {
        buffer = record;
        ASSERT_EQ(store.AppendRecord(), 0);
    }
    ASSERT_EQ(store.CommitTransaction(), 0);
}

double HistoryDatabase::At(int year, int month, int day, int hour, int minute, int second)
{
    const auto serial = OleDate::FromParts(year, month, day, hour, minute, second);
    EXPECT_TRUE(serial.has_value());
    return serial.value_or(0.0);
}

WeatherRecord HistoryDatabase::RecordAt(double time, int serial)
{
    WeatherRecord record;
    record.Time = time;
    record.Interval = 60;
    record.InTemp = 21.5F;
    record.InHumi = 45;
    record.OutTemp = static_cast<float>(serial % 400) / 10.0F - 10.0F;
    record.OutHumi = 50 + serial % 40;
    record.RelPressure = 1013.2F;
    record.AbsPressure = 1010.4F;
    record.Wind = static_cast<float>(serial % 100) / 10.0F;
    record.Gust = record.Wind + 1.5F;
    record.WindDirection = serial % 360;
    record.DewPoint = 5.0F;
    record.WindChill = record.OutTemp;
    record.RainDay = 1.2F;
    record.RainWeek = 3.4F;
    record.RainMonth = 5.6F;
    record.RainYear = 7.8F;
    record.RainTotals = 9.0F + static_cast<float>(serial);
    record.Light = 12000.0F;
    record.UV = 560.0F;
    return record;
}

std::vector<WeatherRecord> HistoryDatabase::Minutes(double first, int count)
{
    std::vector<WeatherRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int minute = 0; minute < count; ++minute)
        records.push_back(RecordAt(OleDate::AddSeconds(first, 60.0 * minute), minute));
    return records;
}
