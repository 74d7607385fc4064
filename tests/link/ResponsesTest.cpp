#include "link/Responses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToVector(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A memory-read answer as the console sends it: address high byte first.
Bytes MemoryAnswer(std::uint8_t first, std::uint8_t second, std::uint8_t count, const Bytes& data)
{
    Bytes frame = {0xFF, 0xFF, 0x0B, 0x00, static_cast<std::uint8_t>(data.size() + 9), 0x02, first, second, count};
    for (const std::uint8_t byte : data)
        frame.push_back(byte);
    frame.push_back(0x00); // checksums are not looked at
    frame.push_back(0x00);
    return frame;
}

TEST(Responses, FrameSizeComesFromTheLowLengthByte)
{
    EXPECT_EQ(Responses::FrameSize(Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x06}), 8U);
    EXPECT_EQ(Responses::FrameSize(Bytes{0xFF, 0xFF, 0x0B, 0x00, 0xFF}), 257U);
    EXPECT_EQ(Responses::FrameSize(Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x05}), std::nullopt);
    EXPECT_EQ(Responses::FrameSize(Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x00}), std::nullopt);
    EXPECT_EQ(Responses::FrameSize(Bytes{0xFF, 0xFF, 0x0B, 0x00}), std::nullopt);
}

TEST(Responses, ShortReadTakesTheItemsOnlyWhenTheCommandIsEchoed)
{
    const Bytes answer = {0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x04, 0x01, 0x00, 0xDC, 0x00, 0x00};
    const auto items = Responses::ShortReadData(answer, 0x04);
    ASSERT_TRUE(items);
    EXPECT_EQ(ToVector(*items), (Bytes{0x01, 0x00, 0xDC}));
    EXPECT_FALSE(Responses::ShortReadData(answer, 0x05));

    const Bytes empty = {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x06, 0x06, 0x00};
    ASSERT_TRUE(Responses::ShortReadData(empty, 0x06));
    EXPECT_TRUE(Responses::ShortReadData(empty, 0x06)->empty());
}

TEST(Responses, ShortReadRejectsAFrameShorterThanItDeclares)
{
    const Bytes cut = {0xFF, 0xFF, 0x0B, 0x00, 0x20, 0x04, 0x01, 0x00, 0xDC};
    EXPECT_FALSE(Responses::ShortReadData(cut, 0x04));
}

TEST(Responses, MemoryReadChecksAddressEchoHighByteFirst)
{
    const Bytes data = {1, 2, 3, 4};
    EXPECT_TRUE(Responses::MemoryReadData(MemoryAnswer(0x00, 0x80, 4, data), 0x0080, 4));
    // The request's own byte order echoed back is another address...
    EXPECT_FALSE(Responses::MemoryReadData(MemoryAnswer(0x80, 0x00, 4, data), 0x0080, 4));
    // ...unless both bytes are the same.
    EXPECT_TRUE(Responses::MemoryReadData(MemoryAnswer(0x00, 0x00, 4, data), 0x0000, 4));
    EXPECT_TRUE(Responses::MemoryReadData(MemoryAnswer(0x02, 0x02, 4, data), 0x0202, 4));
}

TEST(Responses, MemoryReadTakesExactlyTheCountAsked)
{
    const Bytes data = {9, 8, 7, 6};
    const Bytes answer = MemoryAnswer(0x01, 0x00, 4, data);
    const auto taken = Responses::MemoryReadData(answer, 0x0100, 4);
    ASSERT_TRUE(taken);
    EXPECT_EQ(ToVector(*taken), data);

    EXPECT_FALSE(Responses::MemoryReadData(MemoryAnswer(0x01, 0x00, 3, {9, 8, 7}), 0x0100, 4));
    // A count that promises more than the frame holds.
    Bytes overstated = MemoryAnswer(0x01, 0x00, 4, data);
    overstated[8] = 200;
    EXPECT_FALSE(Responses::MemoryReadData(overstated, 0x0100, 200));
    // A frame cut short of its declared length.
    Bytes cut = MemoryAnswer(0x01, 0x00, 4, data);
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(Responses::MemoryReadData(cut, 0x0100, 4));
}

} // namespace
