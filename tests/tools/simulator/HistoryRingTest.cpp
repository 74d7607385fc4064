#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/HistoryRing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Bytes = std::vector<std::uint8_t>;

const QDateTime kNoon(QDate(2024, 5, 1), QTime(12, 0));

HistoryRecord RecordNumbered(int n)
{
    HistoryRecord record;
    record.SetRainTotal(static_cast<std::uint32_t>(n));
    return record;
}

class HistoryMemory : public testing::Test {
protected:
    HistoryMemory()
    {
        ConsoleSettings::WriteFactoryDefaults(memory); // 5-minute interval
        ring.Erase();
    }

    // Records n readings 5 minutes apart; reading k carries rain counter k.
    void Record(int first, int count)
    {
        for (int k = first; k < first + count; ++k)
            ring.Append(RecordNumbered(k), kNoon.addSecs(300LL * (k - 1)));
    }

    Bytes RecordAt(int page, int position) const { return memory.Read(HistoryRing::RecordAddress(page, position), 18); }
    static Bytes Encoded(int n)
    {
        const auto bytes = RecordNumbered(n).Encode();
        return {bytes.begin(), bytes.end()};
    }

    ConsoleMemory memory;
    HistoryRing ring{memory};
};

TEST_F(HistoryMemory, AddressesOfRecordsAndPages)
{
    EXPECT_EQ(HistoryRing::RecordAddress(1, 1), 1600);
    EXPECT_EQ(HistoryRing::RecordAddress(1, 9), 1744);
    EXPECT_EQ(HistoryRing::RecordAddress(2, 1), 2176);
    EXPECT_EQ(HistoryRing::RecordAddress(111, 32), 65518);
    EXPECT_EQ(HistoryRing::PageTableAddress(1), 601);
    EXPECT_EQ(HistoryRing::PageHeaderAddress(111), 1592);
}

TEST_F(HistoryMemory, RecordsFillPagesOfThirtyTwoWithTheirHeaders)
{
    Record(1, 33);
    EXPECT_EQ(memory.Byte(601), 31);
    EXPECT_EQ(memory.Byte(602), 0);
    EXPECT_EQ(memory.Byte(603), HistoryRing::kErased);
    EXPECT_EQ(memory.Read(712, 8), (Bytes{24, 5, 1, 12, 0, 0, 5, 0}));
    EXPECT_EQ(memory.Read(720, 8), (Bytes{24, 5, 1, 14, 40, 0, 5, 0}));
    EXPECT_EQ(memory.Read(1600, 18), Encoded(1));
    EXPECT_EQ(memory.Read(1744, 18), Encoded(9));
    EXPECT_EQ(memory.Read(2176, 18), Encoded(33));
    EXPECT_EQ(ring.NewestPage(), 2);
}

TEST_F(HistoryMemory, ChangedIntervalStartsANewPage)
{
    Record(1, 3);
    ConsoleSettings::SetRecordingInterval(memory, 48, ConsoleSettings::kIntervalUnitSeconds);
    ring.Append(RecordNumbered(4), kNoon.addSecs(900));
    EXPECT_EQ(memory.Byte(601), 2);
    EXPECT_EQ(memory.Byte(602), 0);
    EXPECT_EQ(memory.Read(720, 8), (Bytes{24, 5, 1, 12, 15, 0, 48, 1}));
    EXPECT_EQ(RecordAt(2, 1), Encoded(4));
}

TEST_F(HistoryMemory, WrappingKeepsThePageAfterTheNewestErased)
{
    Record(1, 110 * 32 + 1); // page 111 begins
    EXPECT_EQ(ring.NewestPage(), 111);
    EXPECT_EQ(memory.Byte(601), HistoryRing::kErased);
    EXPECT_EQ(memory.Byte(602), 31);

    Record(110 * 32 + 2, 32); // page 111 full, page 1 begins
    EXPECT_EQ(ring.NewestPage(), 1);
    EXPECT_EQ(memory.Byte(601), 0);
    EXPECT_EQ(memory.Byte(602), HistoryRing::kErased);
    EXPECT_EQ(memory.Byte(711), 31);
    EXPECT_EQ(RecordAt(111, 32), Encoded(111 * 32));
    EXPECT_EQ(RecordAt(1, 1), Encoded(111 * 32 + 1));
}

TEST_F(HistoryMemory, RecordFieldsPackIntoEighteenBytes)
{
    HistoryRecord record;
    record.WindDirection = 300;
    record.Wind = 25.6;
    record.SetRainTotal(70'000); // past 65535: overflow bit, 4465 left
    record.InHumi = 100;
    record.InTemp = 0.0;
    record.AbsPressure = 1013.2;
    record.UV = 1234;
    const auto bytes = record.Encode();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
              (Bytes{0x17, 0x2C, 0x00, 0xFF, 0x71, 0x11, 0x64, 0xFF, 0x90, 0x71, 0xFF, 0x94, 0x27, 0xFF, 0xFF, 0xFF,
                     0xD2, 0x04}));
}

struct LayoutCase {
    int oldest;
    int newest;
    int inNewest;
    std::vector<std::pair<int, int>> pageCounts; // page, records (0 = erased)
    int newestFound;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << "pages " << c.oldest << " to " << c.newest;
}

class HistoryLayouts : public HistoryMemory, public testing::WithParamInterface<LayoutCase> { };

TEST_P(HistoryLayouts, PageTableAndHeadersFollowTheRing)
{
    const auto& [oldest, newest, inNewest, pageCounts, newestFound] = GetParam();
    const HistoryLayout layout{
        .oldestPage = oldest, .newestPage = newest, .recordsInNewestPage = inNewest, .firstRecordTime = kNoon};
    ring.LayOut(layout);
    for (const auto& [page, count] : pageCounts)
        EXPECT_EQ(ring.RecordCount(page), count) << "page " << page;
    EXPECT_EQ(ring.NewestPage(), newestFound);

    // The oldest page starts the history; the newest record is the last of the layout.
    EXPECT_EQ(memory.Read(HistoryRing::PageHeaderAddress(oldest), 8), (Bytes{24, 5, 1, 12, 0, 0, 5, 0}));
    const auto last = HistoryLayout::SyntheticRecord(layout.RecordCount() - 1).Encode();
    EXPECT_EQ(RecordAt(newest, inNewest), Bytes(last.begin(), last.end()));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HistoryLayouts,
                         testing::Values(LayoutCase{1, 3, 7, {{1, 32}, {3, 7}, {4, 0}, {111, 0}}, 3},
                                         LayoutCase{7, 5, 20, {{5, 20}, {6, 0}, {7, 32}, {111, 32}, {1, 32}}, 5},
                                         LayoutCase{
                                             2, 111, 32, {{1, 0}, {2, 32}, {111, 32}}, 111}, // HistoryLayout::FullRing
                                         LayoutCase{1, 111, 32, {{1, 32}, {56, 32}, {111, 32}}, 111}));

} // namespace
