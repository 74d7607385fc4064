// The console's answers on the wire, byte for byte, to the request frames the
// program sends (written out here, not built, so both sides are checked).

#include "RawConsoleClient.h"

#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemList.h"

#include <gtest/gtest.h>

namespace {

class ConsoleFrames : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(started && client.IsConnected()); }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    bool started = console.Start();
    RawConsoleClient client{console.TcpPort()};
};

TEST_F(ConsoleFrames, CurrentReadingsAnswerCarriesEveryItemHighByteFirst)
{
    console.Modify([](ConsoleState& state) {
        state.Current = ItemSet{};
        state.Current.Set(ItemCode::OutTemp, -20.0);
        state.Current.Set(ItemCode::InHumi, 55);
        state.Current.Set(ItemCode::RainDay, 25.6);
    });
    const Bytes expected{0xFF, 0xFF, 0x0B, 0x00, 0x50, 0x04, 0x01, 0x7F, 0xFF, 0x06, 0x37, 0x02, 0xFF, 0x38,
                         0x07, 0xFF, 0x09, 0xFF, 0xFF, 0x08, 0xFF, 0xFF, 0x0B, 0xFF, 0xFF, 0x0C, 0xFF, 0xFF,
                         0x0A, 0xFF, 0xFF, 0x03, 0x7F, 0xFF, 0x04, 0x7F, 0xFF, 0x10, 0x00, 0x00, 0x01, 0x00,
                         0x11, 0x00, 0xFF, 0xFF, 0xFF, 0x12, 0x00, 0xFF, 0xFF, 0xFF, 0x13, 0x00, 0xFF, 0xFF,
                         0xFF, 0x14, 0x00, 0xFF, 0xFF, 0xFF, 0x0E, 0x00, 0xFF, 0xFF, 0xFF, 0x05, 0x7F, 0xFF,
                         0x15, 0x00, 0xFF, 0xFF, 0xFF, 0x16, 0xFF, 0xFF, 0x17, 0xFF, 0x43, 0xE1};
    EXPECT_EQ(client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x04, 0x04, 0x19}), expected);
}

TEST_F(ConsoleFrames, MemoryReadEchoesTheAddressHighByteFirst)
{
    console.Modify([](ConsoleState& state) { state.Memory.Fill(0x80, 128, 0x00); });
    Bytes expected{0xFF, 0xFF, 0x0B, 0x00, 0x89, 0x02, 0x00, 0x80, 0x80};
    expected.insert(expected.end(), 128, 0x00);
    expected.insert(expected.end(), {0x02, 0x98});
    EXPECT_EQ(client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x02, 0x80, 0x00, 0x80, 0x02, 0x18}), expected);

    // 144 bytes at 0x0200: the history header, page table erased from 601 on.
    const auto header = client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x02, 0x00, 0x02, 0x90, 0x94, 0x3C});
    ASSERT_TRUE(header);
    ASSERT_EQ(header->size(), 155U);
    EXPECT_EQ(Bytes(header->begin(), header->begin() + 9),
              (Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x99, 0x02, 0x02, 0x00, 0x90}));
    EXPECT_EQ(Bytes(header->begin() + 9, header->begin() + 153), console.ReadMemory(0x200, 144));
    EXPECT_EQ((*header)[9 + 601 - 0x200], HistoryRing::kErased);
}

TEST_F(ConsoleFrames, MemoryWriteLandsInMemoryAndReadsBack)
{
    EXPECT_EQ(client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x0A, 0x03, 0x1C, 0x00, 0x01, 0x05, 0x25, 0x5F}),
              (Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x03, 0x00, 0x1C, 0x01, 0x20, 0x54}));
    EXPECT_EQ(console.MemoryByte(0x1C), 0x05);
    const auto image = client.Exchange(ReadRequest(0x0000, 128));
    ASSERT_TRUE(image);
    EXPECT_EQ((*image)[9 + 0x1C], 0x05);
}

TEST_F(ConsoleFrames, ClearCommandsAnswerWithTheirCommandAndAct)
{
    console.RecordHistory(HistoryRecord{}, QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    console.Modify([](ConsoleState& state) { state.Current.Set(ItemCode::OutTemp, 3.3); });

    EXPECT_EQ(client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x09, 0x09, 0x23}),
              (Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x09, 0x09, 0x23}));
    EXPECT_EQ(client.Exchange({0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x0B, 0x0B, 0x27}),
              (Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x0B, 0x0B, 0x27}));

    ConsoleState state = console.Snapshot();
    EXPECT_EQ(state.DayMax.Value(ItemCode::OutTemp), 3.3);
    EXPECT_EQ(state.DayMin.Value(ItemCode::OutTemp), 3.3);
    EXPECT_EQ(HistoryRing(state.Memory).NewestPage(), 0);
}

TEST_F(ConsoleFrames, FramesTheConsoleCannotUseGetNoAnswer)
{
    // A wrong outer checksum, an unknown command and a read past the end of
    // memory are passed over; the next good request is answered first.
    client.Send({0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x04, 0x04, 0x18});
    client.Send(ShortCommand(0x0A));
    client.Send(ReadRequest(0xFFF0, 0x20));
    const auto answer = client.Exchange(ShortCommand(ItemList::kDayMin));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[5], ItemList::kDayMin);
    EXPECT_EQ(console.IgnoredFrameCount(), 1);
    EXPECT_EQ(console.ExchangeCount(0x0A), 1);
    EXPECT_EQ(console.ExchangeCount(0x02), 1);
}

} // namespace
