#include "support/StoreTestSupport.h"

#include "store/SyncReport.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

struct TextCase {
    const char* name;
    SyncReport report;
    QString text;

    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class SyncReportTextTest : public ::testing::TestWithParam<TextCase> { };

TEST_P(SyncReportTextTest, SaysItInOneLine)
{
    EXPECT_EQ(GetParam().report.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SyncReportTextTest,
    ::testing::Values(
        TextCase{"Days",
                 {.fetched = 3, .stored = 3, .alreadyStored = 0, .gap = std::nullopt, .untilOverwrite = 1053900s},
                 QStringLiteral("Fetched 3 records: 3 stored, 0 already stored. At the current interval the console "
                                "overwrites records not yet downloaded in 12 days 4 hours.")},
        TextCase{"GapAndMinutes",
                 {.fetched = 10,
                  .stored = 4,
                  .alreadyStored = 6,
                  .gap = SyncGap{At(2024, 5, 1, 12, 5), At(2024, 5, 9, 7, 30)},
                  .untilOverwrite = 3600s + 60s},
                 QStringLiteral("Fetched 10 records: 4 stored, 6 already stored. Records from 2024-05-01 12:05 to "
                                "2024-05-09 07:30 were overwritten on the console before they could be downloaded. "
                                "At the current interval the console overwrites records not yet downloaded in 1 hour "
                                "1 minute.")},
        TextCase{"SetAsideRainUnknownAndClock",
                 {.fetched = 500,
                  .stored = 88,
                  .alreadyStored = 0,
                  .gap = std::nullopt,
                  .setAside = 412,
                  .setAsideSpan = SyncGap{At(2024, 5, 6, 10, 0), At(2024, 5, 7, 20, 15)},
                  .rainUnknownBefore = At(2024, 5, 7, 10, 0),
                  .consoleClockMinutes = -14,
                  .untilOverwrite = 60s},
                 QStringLiteral("Fetched 500 records: 88 stored, 0 already stored. 412 records of the console at "
                                "times already stored with other readings were set aside: 2024-05-06 10:00 to "
                                "2024-05-07 20:15. Rain before 2024-05-07 10:00 unknown: counter of another console. "
                                "The console's clock is 14 minutes behind this computer's. At the current interval "
                                "the console overwrites records not yet downloaded in 1 minute.")}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
