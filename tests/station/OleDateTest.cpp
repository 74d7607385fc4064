#include "station/OleDate.h"

#include <gtest/gtest.h>

namespace {

struct SerialCase {
    OleDate::Parts parts;
    double serial;

    friend void PrintTo(const SerialCase& c, std::ostream* out)
    {
        const OleDate::Parts& p = c.parts;
        *out << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':' << p.second;
    }
};

class OleDateRoundTrip : public testing::TestWithParam<SerialCase> { };

TEST_P(OleDateRoundTrip, PartsAndSerialAgree)
{
    const auto& [p, serial] = GetParam();
    const auto made = OleDate::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
    ASSERT_TRUE(made.has_value());
    EXPECT_DOUBLE_EQ(*made, serial);
    const auto back = OleDate::ToParts(serial);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

INSTANTIATE_TEST_SUITE_P(
    KnownDates, OleDateRoundTrip,
    testing::Values(SerialCase{{1899, 12, 30, 0, 0, 0, 6}, 0.0}, SerialCase{{1900, 1, 1, 0, 0, 0, 1}, 2.0},
                    SerialCase{{1899, 12, 29, 6, 0, 0, 5}, -1.25}, SerialCase{{2000, 1, 1, 12, 0, 0, 6}, 36526.5},
                    SerialCase{{2017, 12, 31, 23, 59, 0, 0}, 43100.0 + (23 * 60 + 59) / 1440.0},
                    SerialCase{{2024, 2, 29, 0, 0, 0, 4}, 45351.0}, SerialCase{{2079, 6, 4, 0, 0, 0, 0}, 65535.0}));

TEST(OleDate, RejectsImpossibleCombinations)
{
    EXPECT_FALSE(OleDate::FromParts(2023, 2, 29));
    EXPECT_FALSE(OleDate::FromParts(2023, 13, 1));
    EXPECT_FALSE(OleDate::FromParts(2023, 0, 1));
    EXPECT_FALSE(OleDate::FromParts(2023, 1, 1, 24, 0, 0));
    EXPECT_FALSE(OleDate::FromParts(2023, 1, 1, 0, 60, 0));
    EXPECT_FALSE(OleDate::FromParts(10000, 1, 1));
    EXPECT_FALSE(OleDate::ToParts(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(OleDate::ToParts(1e9));
    // A stored time of any bits, as a damaged database may hold: no date, and no overflow on the way.
    for (const double serial : {2.41101e+64, -5.89947e+158, std::numeric_limits<double>::max()})
        EXPECT_FALSE(OleDate::ToParts(serial)) << serial;
}

TEST(OleDate, AddSecondsCrossesMidnightAndTheEpoch)
{
    const double lateEvening = *OleDate::FromParts(2020, 12, 31, 23, 59, 59);
    EXPECT_EQ(*OleDate::ToParts(OleDate::AddSeconds(lateEvening, 1)), (OleDate::Parts{2021, 1, 1, 0, 0, 0, 5}));
    EXPECT_DOUBLE_EQ(OleDate::AddSeconds(0.0, -18 * 3600), -1.25);
    EXPECT_DOUBLE_EQ(OleDate::AddSeconds(-1.25, 18 * 3600), 0.0);
}

TEST(OleDate, QDateTimeConversionsKeepLocalWallClock)
{
    const QDateTime local(QDate(2021, 3, 28), QTime(2, 30, 0));
    const double serial = OleDate::FromQDateTime(local);
    EXPECT_EQ(OleDate::ToQDateTime(serial), local.toLocalTime());
    EXPECT_FALSE(OleDate::ToQDateTime(1e9).isValid());
}

} // namespace
