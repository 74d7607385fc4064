#include "texts/StatusTexts.h"
#include "station/HistoryDownloadState.h"
#include "texts/ConsoleStatus.h"
#include "texts/InterfaceTexts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(StatusTexts, DeviceAndCounters)
{
    EXPECT_EQ(StatusTexts::Device(QStringLiteral("Garden")), QStringLiteral("Device : Garden"));
    EXPECT_EQ(StatusTexts::NoDevice(), QStringLiteral("Device :"));
    EXPECT_EQ(StatusTexts::Counters(12, 3, 31), QStringLiteral("all : 12 , fail : 3           31"));
}

struct ProgressCase {
    int downloading;
    int fetched;
    int rainDone;
    const char* text;

    friend void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.text; }
};

class DownloadProgressText : public testing::TestWithParam<ProgressCase> {};

TEST_P(DownloadProgressText, ShowsFetchedRecordsAndTheRainPercentageTruncated)
{
    const ProgressCase& c = GetParam();
    HistoryDownloadState state;
    state.Downloading = c.downloading;
    state.FetchedCount = c.fetched;
    state.RainDoneCount = c.rainDone;
    const StatusTexts::DownloadTexts texts{QStringLiteral("Data Reading"), QStringLiteral("Compute Rain"),
                                           QStringLiteral("Complete")};
    EXPECT_EQ(StatusTexts::DownloadProgress(state, texts), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, DownloadProgressText,
                         testing::Values(ProgressCase{1, 0, 0, "Data Reading:0 Compute Rain:0%"},
                                         ProgressCase{1, 3, 2, "Data Reading:3 Compute Rain:66%"},
                                         ProgressCase{1, 3552, 3552, "Data Reading:3552 Compute Rain:100%"},
                                         ProgressCase{0, 3552, 3552, "Complete"}));

struct ConsoleCase {
    ConsoleStatus status;
    const char* english;
    const char* german;

    friend void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.english; }
};

class ConsoleStatusText : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleStatusText, SaysWhereTheConsoleStandsInTheInterfaceLanguage)
{
    const ConsoleCase& c = GetParam();
    for (const auto& [language, expected] : {std::pair{"English", c.english}, std::pair{"Deutsch", c.german}}) {
        InterfaceTexts texts;
        ASSERT_TRUE(texts.Load(QString::fromLatin1(language)));
        EXPECT_EQ(StatusTexts::Console(c.status, texts, QStringLiteral("Select Device")), QString::fromUtf8(expected))
            << language;
    }
}

using State = ConsoleStatus::State;
const QDateTime kLongAgo(QDate(2026, 3, 1), QTime(7, 5, 9));

INSTANTIATE_TEST_SUITE_P(
    States, ConsoleStatusText,
    testing::Values(
        ConsoleCase{{.state = State::Searching, .answers = 2},
                    "Searching for consoles … 2 answered so far",
                    "Suche nach Konsolen … bisher 2 Antworten"},
        ConsoleCase{{.state = State::Connected,
                     .name = QStringLiteral("Garden"),
                     .address = QStringLiteral("10.0.0.7:45000")},
                    "Connected to Garden at 10.0.0.7:45000",
                    "Verbunden mit Garden unter 10.0.0.7:45000"},
        ConsoleCase{{.state = State::NotAnswering, .since = kLongAgo},
                    "Console not answering since 2026-03-01 07:05:09",
                    "Konsole antwortet nicht seit 2026-03-01 07:05:09"},
        ConsoleCase{{.state = State::NoneFound},
                    "No console found – enter its address in Select Device",
                    "Keine Konsole gefunden – Adresse unter Select Device eingeben"}));

TEST(StatusTexts, ANotAnsweringConsoleOfTodayShowsTheTimeAlone)
{
    InterfaceTexts texts;
    ASSERT_TRUE(texts.Load(QStringLiteral("English")));
    const QDateTime today(QDate::currentDate(), QTime(0, 0, 1));
    EXPECT_EQ(StatusTexts::Console({.state = State::NotAnswering, .since = today}, texts, {}),
              QStringLiteral("Console not answering since 00:00:01"));
}

} // namespace
