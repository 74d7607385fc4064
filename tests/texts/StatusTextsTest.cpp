#include "texts/StatusTexts.h"
#include "station/HistoryDownloadState.h"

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

} // namespace
