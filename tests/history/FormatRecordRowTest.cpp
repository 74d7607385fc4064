#include "StoreTestSupport.h"

#include "history/FormatRecordRow.h"

using ::testing::ElementsAre;
using ::testing::SizeIs;

TEST(FormatRecordRowTest, FillsAllColumnsInTheChosenUnits)
{
    WeatherRecord row = RecordAt(At(2026, 12, 14, 19, 5, 40));
    row.Interval = 300;
    row.RainDay = 25.4F;
    row.RainWeek = 0.0F;
    row.RainMonth = 50.8F;
    row.RainYear = 65535.0F;
    row.RainTotals = 254.0F;
    row.UV = 1000.0F;
    const DownloadParams imperial{{}, 0, 0, 0, 1, 1, 1, 3, 0};

    EXPECT_THAT(FormatRecordRow(7, row, imperial),
                ElementsAre("7", "12/14/26 07:05 PM", "5 M", "70.7", "45", "37.8", "88", "29.92", "29.58", "5.4", "9.2",
                            "225", "34.5", "35.4", "1.00", "0.00", "2.00", "--.-", "10.00", "114.69", "3"));
    EXPECT_THAT(FormatRecordRow(1, row, DownloadParams{}), SizeIs(kHistoryColumnCount));
}

TEST(FormatRecordRowTest, MissingValuesShowDashes)
{
    WeatherRecord row = RecordAt(At(2026, 1, 1, 0, 30));
    row.SetAllMissing();
    const QStringList cells = FormatRecordRow(1, row, DownloadParams{});
    EXPECT_EQ(cells[1], "01/01/26 12:30 AM");
    EXPECT_EQ(cells[3], "--.-");
    EXPECT_EQ(cells[4], "--");
    EXPECT_EQ(cells[9], "--.-");
    EXPECT_EQ(cells[11], "---");
    EXPECT_EQ(cells[19], "--.-");
    EXPECT_EQ(cells[20], "--");
}

TEST(FormatRecordRowTest, IntervalsBelowAMinuteInSecondsOtherwiseWholeMinutes)
{
    WeatherRecord row = RecordAt(At(2026, 1, 1));
    row.WindDirection = 0;
    for (const auto& [seconds, text] : {std::pair{48, "48 S"}, std::pair{59, "59 S"}, std::pair{60, "1 M"},
                                        std::pair{90, "1 M"}, std::pair{14400, "240 M"}}) {
        row.Interval = seconds;
        const QStringList cells = FormatRecordRow(1, row, DownloadParams{});
        EXPECT_EQ(cells[2], text) << seconds;
        EXPECT_EQ(cells[11], "0");
    }
}
