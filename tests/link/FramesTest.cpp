#include "CaseName.h"

#include "link/Frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const FrameBytes& frame)
{
    return {frame.Bytes().begin(), frame.Bytes().end()};
}

struct WorkedFrame {
    const char* name;
    FrameBytes frame;
    std::vector<std::uint8_t> expected;

    friend void PrintTo(const WorkedFrame& c, std::ostream* out) { *out << c.name; }
};

class WorkedFrames : public testing::TestWithParam<WorkedFrame> { };

TEST_P(WorkedFrames, MatchByteForByte)
{
    EXPECT_EQ(Bytes(GetParam().frame), GetParam().expected);
}

const std::uint8_t kSingleByte[] = {0x05};

INSTANTIATE_TEST_SUITE_P(
    Requests, WorkedFrames,
    testing::Values(
        WorkedFrame{"ReadCurrent", Frames::BuildShortCommand(0x04), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x04, 0x04, 0x19}},
        WorkedFrame{"MaxRecords", Frames::BuildShortCommand(0x05), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x05, 0x05, 0x1B}},
        WorkedFrame{"MinRecords", Frames::BuildShortCommand(0x06), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x06, 0x06, 0x1D}},
        WorkedFrame{"DayMax", Frames::BuildShortCommand(0x07), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x07, 0x07, 0x1F}},
        WorkedFrame{"DayMin", Frames::BuildShortCommand(0x08), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x08, 0x08, 0x21}},
        WorkedFrame{"ClearDay", Frames::BuildShortCommand(0x09), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x09, 0x09, 0x23}},
        WorkedFrame{"ClearMemory", Frames::BuildShortCommand(0x0B), {0xFF, 0xFF, 0x0B, 0x00, 0x06, 0x0B, 0x0B, 0x27}},
        WorkedFrame{"Read128At0080",
                    Frames::BuildMemoryRead(0x0080, 128),
                    {0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x02, 0x80, 0x00, 0x80, 0x02, 0x18}},
        WorkedFrame{"Read144At0200",
                    Frames::BuildMemoryRead(0x0200, 144),
                    {0xFF, 0xFF, 0x0B, 0x00, 0x09, 0x02, 0x00, 0x02, 0x90, 0x94, 0x3C}},
        WorkedFrame{"WriteOneByteAt001C",
                    Frames::BuildMemoryWrite(0x001C, kSingleByte),
                    {0xFF, 0xFF, 0x0B, 0x00, 0x0A, 0x03, 0x1C, 0x00, 0x01, 0x05, 0x25, 0x5F}},
        WorkedFrame{"Discovery", Frames::BuildDiscoveryRequest(), {0xFF, 0xFF, 0x12, 0x00, 0x04, 0x16}}),
    CaseName());

TEST(Frames, LongestWriteKeepsLengthAndChecksumsConsistent)
{
    std::vector<std::uint8_t> data(Frames::kMaxWriteData);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    const FrameBytes frame = Frames::BuildMemoryWrite(0x01A0, data);
    const auto bytes = frame.Bytes();
    ASSERT_EQ(bytes.size(), data.size() + 11);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(bytes[4], 0xFF); // n + 9
    EXPECT_EQ(bytes[6], 0xA0); // address low byte first
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(bytes[8], data.size());
    EXPECT_EQ(bytes[bytes.size() - 2], Frames::Checksum(bytes.subspan(5, bytes.size() - 7)));
    EXPECT_EQ(bytes.back(), Frames::Checksum(bytes.subspan(2, bytes.size() - 3)));
}

} // namespace
