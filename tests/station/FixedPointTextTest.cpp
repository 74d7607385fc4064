#include "station/FixedPointText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString Reference(float value, int decimals)
{
    return QString::number(static_cast<double>(value), 'f', decimals);
}

TEST(FixedPointText, MatchesQtOnTiesSignsAndEdges)
{
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.25F, 1, "0.3"},    {-0.25F, 1, "-0.3"},    {2.5F, 0, "3"},       {0.125F, 2, "0.13"},
        {-0.04F, 1, "-0.0"},  {-0.0F, 1, "0.0"},      {0.0F, 0, "0"},       {-32768.0F, 1, "-32768.0"},
        {29.92F, 2, "29.92"}, {1013.2F, 1, "1013.2"}, {0.001F, 3, "0.001"}, {123456.7F, 1, "123456.7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedPointText(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(FixedPointText(c.value, c.decimals), Reference(c.value, c.decimals)) << c.value;
    }
    const float large = 1e20F;
    EXPECT_EQ(FixedPointText(large, 1), Reference(large, 1));
    EXPECT_EQ(FixedPointText(std::numeric_limits<float>::infinity(), 1),
              Reference(std::numeric_limits<float>::infinity(), 1));
}

// Every reading a station can give, in every precision the program shows:
// the quick text must never differ from Qt's.
TEST(FixedPointText, MatchesQtOverTheWholeRangeOfReadings)
{
    for (int decimals = 0; decimals <= 3; ++decimals) {
        int mismatches = 0;
        for (float value = -200.0F; value < 2000.0F; value = std::nextafter(value + 0.0021F, 3000.0F)) {
            if (FixedPointText(value, decimals) != Reference(value, decimals) && ++mismatches <= 5)
                ADD_FAILURE() << value << " with " << decimals
                              << " decimals: " << FixedPointText(value, decimals).toStdString() << " instead of "
                              << Reference(value, decimals).toStdString();
        }
        EXPECT_EQ(mismatches, 0) << decimals;
    }
}

} // namespace
