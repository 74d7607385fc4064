#include "StoreTestSupport.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

double At(int year, int month, int day, int hour, int minute, int second)
{
    const auto serial = OleDate::FromParts(year, month, day, hour, minute, second);
    EXPECT_TRUE(serial.has_value());
    return serial.value_or(0.0);
}

WeatherRecord RecordAt(double time, float rain)
{
    WeatherRecord row;
    row.Time = time;
    row.Interval = 60;
    row.InTemp = 21.5F;
    row.InHumi = 45;
    row.OutTemp = 3.2F;
    row.OutHumi = 88;
    row.RelPressure = 1013.2F;
    row.AbsPressure = 1001.7F;
    row.Wind = 2.4F;
    row.Gust = 4.1F;
    row.WindDirection = 225;
    row.DewPoint = 1.4F;
    row.WindChill = 1.9F;
    row.Rain = rain;
    row.Light = 1234.5F;
    row.UV = 321.0F;
    return row;
}

double QueryNumber(const QString& path, const std::string& sql)
{
    SqliteConnection connection(path);
    SqliteStatement query(connection, sql);
    EXPECT_TRUE(query.Step()) << sql;
    return query.Double(0);
}

void StoreTest::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_EQ(m_store.Open(DatabasePath()), 0) << m_boxes.TakeTexts().join(QLatin1Char('\n')).toStdString();
    m_store.m_pRecord = &m_record;
    m_store.m_pParams = &m_params;
}

long long StoreTest::Append(const WeatherRecord& row)
{
    m_record = row;
    EXPECT_EQ(m_store.AppendRecord(), 0);
    return m_store.LastAppendedRowId();
}
