#include "texts/StatusTexts.h"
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

TEST(StatusTexts, DownloadProgressAndTheLastDownloadInTwoLanguages)
{
    const QDateTime ended(QDate(2026, 3, 1), QTime(7, 5, 9));
    InterfaceTexts english;
    ASSERT_TRUE(english.Load(QStringLiteral("English")));
    EXPECT_EQ(StatusTexts::HistoryDownloading(2, 3552, english),
              QStringLiteral("Downloading history: 2 of 3552 records"));
    EXPECT_EQ(StatusTexts::LastDownload(ended, 3552, english),
              QStringLiteral("Last download 07:05: 3552 records stored"));
    InterfaceTexts german;
    ASSERT_TRUE(german.Load(QStringLiteral("Deutsch")));
    EXPECT_EQ(StatusTexts::HistoryDownloading(2, 3552, german),
              QStringLiteral("Verlauf wird geladen: 2 von 3552 Datensätzen"));
    EXPECT_EQ(StatusTexts::LastDownload(ended, 0, german),
              QStringLiteral("Letzter Download 07:05: 0 Datensätze gespeichert"));
}

TEST(StatusTexts, TheSharedArchivesProgressWritesItsNumbersAsTheLanguageDoes)
{
    for (const auto& [language, expected] :
         {std::pair{"English", "Shared archive: 123,456 of 1,000,000 records sent"},
          std::pair{"Deutsch", "Gemeinsames Archiv: 123.456 von 1.000.000 Datensätzen gesendet"}}) {
        InterfaceTexts texts;
        ASSERT_TRUE(texts.Load(QString::fromLatin1(language)));
        EXPECT_EQ(StatusTexts::ArchiveProgress(123'456, 876'544, texts), QString::fromUtf8(expected)) << language;
    }
}

struct ConsoleCase {
    ConsoleStatus status;
    const char* english;
    const char* german;

    friend void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.english; }
};

class ConsoleStatusText : public testing::TestWithParam<ConsoleCase> { };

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

INSTANTIATE_TEST_SUITE_P(States, ConsoleStatusText,
                         testing::Values(ConsoleCase{{.state = State::Searching, .answers = 2},
                                                     "Searching for consoles … 2 answered so far",
                                                     "Suche nach Konsolen … bisher 2 Antworten"},
                                         ConsoleCase{{.state = State::Connected,
                                                      .name = QStringLiteral("Garden"),
                                                      .address = QStringLiteral("10.0.0.7:45000")},
                                                     "Connected to Garden at 10.0.0.7:45000",
                                                     "Verbunden mit Garden unter 10.0.0.7:45000"},
                                         // Reached by its address: discovery never told its name.
                                         ConsoleCase{
                                             {.state = State::Connected, .address = QStringLiteral("10.0.0.7:45000")},
                                             "Connected to 10.0.0.7:45000",
                                             "Verbunden mit 10.0.0.7:45000"},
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
