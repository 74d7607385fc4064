#include "CaseName.h"

#include "display/DashboardLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using Reading = DashboardValues::Reading;
using Column = DashboardValues::Column;

DashboardTexts EnglishTexts()
{
    static const QHash<int, QString> english = {{3001, "Pressure"},
                                                {3002, "Indoor && Outdoor"},
                                                {3003, "DewPoint && WindChill && Heatindex"},
                                                {3004, "Wind"},
                                                {3005, "Rainfall"},
                                                {3012, "DewPoint"},
                                                {3021, "Current"},
                                                {3074, "Max"},
                                                {3075, "Min"},
                                                {3068, "Temperature"},
                                                {3077, "Indoor"},
                                                {3078, "Outdoor"},
                                                {3106, "Light&&UVI"}};
    return DashboardTexts::Load([](int id) { return english.value(id); });
}

// The text drawn at a rectangle given by its edges (right and bottom exclusive).
std::optional<DashboardText> TextAt(const DashboardLayout& layout, int left, int top, int right, int bottom)
{
    const QRect wanted(left, top, right - left, bottom - top);
    for (const DashboardText& text : layout.texts)
        if (text.rect == wanted)
            return text;
    return std::nullopt;
}

QString TextShownAt(const DashboardLayout& layout, int left, int top, int right, int bottom)
{
    const auto text = TextAt(layout, left, top, right, bottom);
    return text ? text->text : QStringLiteral("<nothing>");
}

TEST(DashboardTextTable, LoadsEachEntryByItsNumber)
{
    QList<int> asked;
    const DashboardTexts table = DashboardTexts::Load([&asked](int id) {
        asked.append(id);
        return QStringLiteral("#%1").arg(id);
    });
    EXPECT_EQ(table[DashboardTexts::Pressure], "#3001");
    EXPECT_EQ(table[DashboardTexts::TotalRainfall], "#3020");
    EXPECT_EQ(table[DashboardTexts::Max], "#3074");
    EXPECT_EQ(table[DashboardTexts::UsbConnected], "#3051");
    EXPECT_EQ(table[DashboardTexts::Complete], "#3050");
    EXPECT_EQ(table[DashboardTexts::ClearingSucceeded], "#3063");
    EXPECT_EQ(table[DashboardTexts::SuccessfullyDeleted], "#3048");
    EXPECT_EQ(table[DashboardTexts::LightAndUvi], "#3106");
    // Entries without a number stay empty.
    EXPECT_TRUE(table[static_cast<DashboardTexts::Entry>(29)].isEmpty());
    EXPECT_TRUE(table[static_cast<DashboardTexts::Entry>(DashboardTexts::kSize - 1)].isEmpty());
    EXPECT_EQ(asked.size(), 38);
}

TEST(DashboardLayoutTexts, HeadersShowOneAmpersandForTwo)
{
    const DashboardLayout layout(StationData(), EnglishTexts());
    EXPECT_EQ(TextShownAt(layout, 12, 153, 170, 170), "Indoor & Outdoor");
    EXPECT_EQ(TextShownAt(layout, 12, 450, 290, 470), "DewPoint & WindChill & Heatindex");
    EXPECT_EQ(TextShownAt(layout, 340, 420, 440, 440), "Light&UVI");
    const auto header = TextAt(layout, 12, 5, 120, 20);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text, "Pressure");
    EXPECT_EQ(header->colour, QColor(Qt::white));
    EXPECT_EQ(header->font, DashboardFont::Label);
}

TEST(DashboardLayoutTexts, ColumnLabelsAndCaptionsSitWhereTheLayoutPutsThem)
{
    const DashboardLayout layout(StationData(), EnglishTexts());
    const auto windCurrent = TextAt(layout, 335, 48, 393, 65);
    ASSERT_TRUE(windCurrent);
    EXPECT_EQ(windCurrent->text, "Current:");
    EXPECT_TRUE(windCurrent->alignment & Qt::AlignRight);
    EXPECT_EQ(TextShownAt(layout, 220, 48, 320, 63), "Min:");
    EXPECT_EQ(TextShownAt(layout, 480, 382, 590, 402), "Max:");
    EXPECT_EQ(TextShownAt(layout, 190, 565, 320, 580), "Min:");
    const auto caption = TextAt(layout, 690, 222, 890, 245);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Temperature");
    EXPECT_EQ(caption->font, DashboardFont::Caption);
    EXPECT_TRUE(caption->alignment & Qt::AlignHCenter);
}

TEST(DashboardLayoutTexts, ValuesSitInTheirRectangles)
{
    StationData data;
    data.Current.RelPressure = 1013.2F;
    data.MinRecord.WindChill = -3.5F;
    data.MaxRecord.HeatIndex = 31.0F;
    data.Current.RainYear = 512.8F;
    const DashboardLayout layout(data, EnglishTexts());
    EXPECT_EQ(TextShownAt(layout, 20, 63, 105, 80), "1013.2 hpa");
    EXPECT_EQ(TextShownAt(layout, 235, 565, 325, 580), "-3.5 °C");
    EXPECT_EQ(TextShownAt(layout, 575, 563, 675, 578), "31.0 °C");
    EXPECT_EQ(TextShownAt(layout, 350, 398, 460, 418), "512.8 mm");
    // 41 values (wind chill has no maximum, the right-hand block no minima), each
    // with its column label; 17 field labels, 6 headers, 3 thermometer captions,
    // 42 thermometer and 12 rain gauge numbers.
    EXPECT_EQ(layout.texts.size(), std::size_t{41 * 2 + 17 + 6 + 3 + 42 + 12});
}

TEST(DashboardLayoutTexts, ColumnLabelsBesideTheirValuesEndAtTheValueBox)
{
    const DashboardLayout layout(StationData(), EnglishTexts());
    const auto windChillMin = TextAt(layout, 190, 565, 320, 580);
    ASSERT_TRUE(windChillMin);
    EXPECT_LE(windChillMin->room.right(), 231);
    const auto pressureMin = TextAt(layout, 220, 48, 320, 63);
    ASSERT_TRUE(pressureMin);
    EXPECT_EQ(pressureMin->room, pressureMin->rect);
}

TEST(DashboardLayoutState, FreshBlockShowsEmptyGaugesAndOnlyTheHub)
{
    const DashboardLayout layout(StationData(), EnglishTexts());
    EXPECT_EQ(layout.indoorBarTop, 570);
    EXPECT_EQ(layout.outdoorBarTop, 570);
    const int fullScales[] = {40, 100, 200, 300};
    for (std::size_t period = 0; period < 4; ++period) {
        EXPECT_EQ(layout.rainGauges[period].fullScale, fullScales[period]);
        EXPECT_EQ(layout.rainGauges[period].barTop, layout.rainGauges[period].base);
    }
    EXPECT_FALSE(layout.windArrow);
    EXPECT_EQ(TextShownAt(layout, 20, 278, 105, 298), "-- %");
    EXPECT_EQ(TextShownAt(layout, 400, 503, 500, 518), "--");
    EXPECT_EQ(TextShownAt(layout, 20, 215, 105, 230), "--.- °C");
}

struct ThermometerCase {
    const char* name;
    int unit;
    float celsius;
    int expectedTop;
};

std::ostream& operator<<(std::ostream& out, const ThermometerCase& c)
{
    return out << c.name;
}

class DashboardThermometer : public testing::TestWithParam<ThermometerCase> { };

TEST_P(DashboardThermometer, BarTopFollowsTheDisplayedTemperature)
{
    const ThermometerCase& c = GetParam();
    StationData data;
    data.Params.InTempUnit = c.unit;
    data.Current.InTemp = c.celsius;
    data.Current.OutTemp = c.celsius;
    const DashboardLayout layout(data, EnglishTexts());
    EXPECT_EQ(layout.indoorBarTop, c.expectedTop);
    EXPECT_EQ(layout.outdoorBarTop, c.expectedTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardThermometer,
    testing::Values(ThermometerCase{"TwentyCelsius", 0, 20.0F, 390},
                    ThermometerCase{"SixtyEightFahrenheit", 1, 20.0F, 390}, // (140 - 68) x 1.67 + 270 = 390.24
                    ThermometerCase{"TopOfScale", 0, 60.0F, 270}, ThermometerCase{"BottomOfScale", 0, -40.0F, 570},
                    ThermometerCase{"Truncated", 0, -12.3F, 486},          // 486.9
                    ThermometerCase{"FahrenheitTruncated", 1, 37.0F, 339}, // 98.6 °F: 339.138
                    // 20.04 shows as 20.0: the bar follows the text, not the raw reading (389.88).
                    ThermometerCase{"RoundedAsShown", 0, 20.04F, 390},
                    ThermometerCase{"AboveTheScaleIsNotClamped", 0, 70.0F, 240},
                    ThermometerCase{"NoValueCelsius", 0, kNoValue, 570},
                    ThermometerCase{"NoValueFahrenheit", 1, kNoValue, 570}),
    CaseName());

TEST(DashboardThermometerScale, NumbersFollowTheTemperatureUnit)
{
    StationData data;
    const DashboardLayout celsius(data, EnglishTexts());
    EXPECT_EQ(TextShownAt(celsius, 723, 263, 740, 580), "60");
    EXPECT_EQ(TextShownAt(celsius, 823, 263 + 15 * 9, 840, 580), "15");
    EXPECT_EQ(TextShownAt(celsius, 823, 263 + 15 * 20, 840, 580), "-40");
    data.Params.InTempUnit = 1;
    const DashboardLayout fahrenheit(data, EnglishTexts());
    EXPECT_EQ(TextShownAt(fahrenheit, 723, 263, 740, 580), "140");
    EXPECT_EQ(TextShownAt(fahrenheit, 723, 263 + 15 * 9, 740, 580), "59");
    EXPECT_EQ(TextShownAt(fahrenheit, 823, 263 + 15 * 20, 840, 580), "-40");
}

struct RainCase {
    const char* name;
    int unit;
    int period; // 0 day, 1 week, 2 month, 3 year
    float millimetres;
    int fullScale;
    int barTop;
};

std::ostream& operator<<(std::ostream& out, const RainCase& c)
{
    return out << c.name;
}

class DashboardRainGaugeTest : public testing::TestWithParam<RainCase> { };

TEST_P(DashboardRainGaugeTest, FullScaleIsTheNextStepAboveTheDisplayedRain)
{
    const RainCase& c = GetParam();
    StationData data;
    data.Params.RainUnit = c.unit;
    float* rain[] = {&data.Current.RainDay, &data.Current.RainWeek, &data.Current.RainMonth, &data.Current.RainYear};
    *rain[c.period] = c.millimetres;
    const DashboardLayout layout(data, EnglishTexts());
    const DashboardRainGauge& gauge = layout.rainGauges[static_cast<std::size_t>(c.period)];
    EXPECT_EQ(gauge.fullScale, c.fullScale);
    EXPECT_EQ(gauge.barTop, c.barTop);

    // The three scale labels: full scale, half of it in whole numbers, and zero.
    const int labelTops[4][3] = {{148, 168, 188}, {221, 241, 261}, {294, 314, 334}, {363, 383, 403}};
    const int labelBottoms[4][3] = {{163, 183, 203}, {246, 256, 376}, {309, 329, 349}, {378, 398, 418}};
    const int* tops = labelTops[c.period];
    const int* bottoms = labelBottoms[c.period];
    EXPECT_EQ(TextShownAt(layout, 580, tops[0], 612, bottoms[0]), QString::number(c.fullScale));
    EXPECT_EQ(TextShownAt(layout, 580, tops[1], 612, bottoms[1]), QString::number(c.fullScale / 2));
    EXPECT_EQ(TextShownAt(layout, 580, tops[2], 612, bottoms[2]), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, DashboardRainGaugeTest,
                         testing::Values(RainCase{"DayFortyMillimetres", 0, 0, 40.0F, 80, 175},
                                         RainCase{"DayNoRain", 0, 0, 0.0F, 40, 195},
                                         RainCase{"DayJustBelowAStep", 0, 0, 39.9F, 40, 155},
                                         RainCase{"DayNoValue", 0, 0, kNoValue, 40, 195},
                                         RainCase{"DayInches", 1, 0, 40.0F, 2, 163}, // 1.57 inch of 2
                                         RainCase{"WeekOnAStep", 0, 1, 100.0F, 200, 248},
                                         RainCase{"MonthMillimetres", 0, 2, 450.0F, 600, 311},
                                         RainCase{"MonthInches", 1, 2, 0.0F, 6, 341},
                                         RainCase{"YearNoValueInches", 1, 3, kNoValue, 8, 410},
                                         RainCase{"YearInches", 1, 3, 1234.5F, 56, 375}), // 48.60 inch of 56; half "28"
                         CaseName());

TEST(DashboardWindArrow, TipPointsWhereTheWindComesFrom)
{
    StationData data;
    data.Current.WindDirection = 90;
    const DashboardLayout east(data, EnglishTexts());
    ASSERT_TRUE(east.windArrow);
    const auto& arrow = *east.windArrow;
    EXPECT_EQ(arrow[0], QPoint(795, 105));
    EXPECT_EQ(arrow[1], QPoint(813, 111));
    EXPECT_EQ(arrow[2], QPoint(865, 105));
    EXPECT_EQ(arrow[3], QPoint(813, 98));

    data.Current.WindDirection = 0;
    const DashboardLayout north(data, EnglishTexts());
    ASSERT_TRUE(north.windArrow);
    EXPECT_EQ((*north.windArrow)[2], QPoint(795, 35));
}

} // namespace
