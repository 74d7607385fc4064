#include "tools/simulator/ConsoleState.h"
#include "tools/simulator/ItemList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Value bytes per item code 1..23, as the program's decoder reads them.
int ValueSize(int code)
{
    if (code <= 5 || (code >= 8 && code <= 12) || code == 22)
        return 2;
    if (code == 6 || code == 7 || code == 23)
        return 1;
    return 4;
}

struct ListCase {
    std::uint8_t command;
    std::size_t decodeLength; // what the program hands its decoder
    std::set<int> copied;     // the item codes the program copies from this answer
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << "command " << int{c.command};
}

class ItemListLength : public testing::TestWithParam<ListCase> { };

// Every item the program copies must start inside its decode length, and the
// console must not send items it never decodes.
TEST_P(ItemListLength, DecodeLengthCoversExactlyTheListSent)
{
    const auto& [command, decodeLength, copied] = GetParam();
    const Bytes list = ItemList::Encode(command, ConsoleState::Plausible().Current);
    const bool timeStamped = command == 0x07 || command == 0x08;

    std::set<int> decoded;
    std::size_t position = 0;
    while (position < list.size()) {
        EXPECT_LT(position, decodeLength) << "item sent beyond what the program decodes";
        const int code = list[position] - (timeStamped ? 64 : 0);
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 23);
        decoded.insert(code);
        position += 1 + static_cast<std::size_t>(ValueSize(code)) + (timeStamped ? 2 : 0);
    }
    EXPECT_EQ(position, list.size()) << "last item cut short";
    EXPECT_GE(position, decodeLength);
    for (const int code : copied)
        EXPECT_TRUE(decoded.contains(code)) << "item " << code << " missing";
}

INSTANTIATE_TEST_SUITE_P(
    ReadCommands, ItemListLength,
    testing::Values(ListCase{0x04, 74, {1, 6, 2, 7, 9, 8, 11, 12, 10, 3, 4, 16, 17, 18, 19, 20, 14, 5, 21, 22, 23}},
                    ListCase{0x05, 63, {1, 6, 2, 7, 9, 8, 11, 12, 3, 5, 14, 16, 17, 18, 19, 21, 22, 23}},
                    ListCase{0x06, 20, {1, 6, 2, 7, 9, 8, 3, 4}},
                    ListCase{0x07, 71, {1, 6, 2, 7, 9, 8, 3, 5, 21, 22, 23}},
                    ListCase{0x08, 38, {1, 6, 2, 7, 9, 8, 3, 4}}));

struct ValueCase {
    ItemCode code;
    std::optional<double> value;
    Bytes expected;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << "code " << static_cast<int>(c.code) << " value " << (c.value ? std::to_string(*c.value) : "missing");
}

class ItemValue : public testing::TestWithParam<ValueCase> { };

TEST_P(ItemValue, EncodesTenthsRoundedAndMissingCodes)
{
    EXPECT_EQ(ItemList::EncodeValue(GetParam().code, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ItemValue,
    testing::Values(ValueCase{ItemCode::InTemp, std::nullopt, {0x7F, 0xFF}},
                    ValueCase{ItemCode::InTemp, -20.0, {0xFF, 0x38}}, ValueCase{ItemCode::OutTemp, 2.3, {0x00, 0x17}},
                    ValueCase{ItemCode::InHumi, std::nullopt, {0xFF}}, ValueCase{ItemCode::OutHumi, 99, {0x63}},
                    ValueCase{ItemCode::RelPressure, std::nullopt, {0xFF, 0xFF}},
                    ValueCase{ItemCode::AbsPressure, 1013.2, {0x27, 0x94}},
                    ValueCase{ItemCode::WindDirection, 270, {0x01, 0x0E}},
                    ValueCase{ItemCode::RainDay, std::nullopt, {0x00, 0xFF, 0xFF, 0xFF}},
                    ValueCase{ItemCode::RainDay, 25.6, {0x00, 0x00, 0x01, 0x00}},
                    ValueCase{ItemCode::Light, 123456.7, {0x00, 0x12, 0xD6, 0x87}},
                    ValueCase{ItemCode::UV, 65535.0, {0xFF, 0xFE}}, ValueCase{ItemCode::UVI, std::nullopt, {0xFF}}));

TEST(ItemList, DailyExtremesCarryHourAndMinute)
{
    ItemSet dayMax;
    dayMax.Set(ItemCode::InTemp, 22.0);
    dayMax.SetTime(ItemCode::InTemp, 13, 30);
    const Bytes list = ItemList::Encode(ItemList::kDayMax, dayMax);
    EXPECT_EQ(Bytes(list.begin(), list.begin() + 5), (Bytes{0x41, 0x00, 0xDC, 0x0D, 0x1E}));
}

} // namespace
