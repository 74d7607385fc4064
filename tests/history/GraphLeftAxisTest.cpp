#include "CaseName.h"

#include "history/GraphLeftAxis.h"
#include "station/DownloadParams.h"

#include <QMap>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct AxisCase {
    const char* name;
    GraphQuantity quantity;
    DownloadParams units;
    QMap<QString, ColumnExtremes> stored; // columns with values in the range
    bool automatic;
    double minimum;
    double maximum;
    const char* title;
    bool legendVisible;
};

void PrintTo(const AxisCase& c, std::ostream* out)
{
    *out << c.name;
}

DownloadParams Units(int temperature, int pressure, int wind, int rain, int light)
{
    DownloadParams units;
    units.InTempUnit = temperature;
    units.PressureUnit = pressure;
    units.WindUnit = wind;
    units.RainUnit = rain;
    units.LightUnit = light;
    return units;
}

const DownloadParams kBase = Units(0, 0, 0, 0, 1);

class LeftAxisRules : public testing::TestWithParam<AxisCase> { };

TEST_P(LeftAxisRules, RangeTitleAndLegend)
{
    const AxisCase& c = GetParam();
    QStringList asked;
    const auto axis = GraphLeftAxis::For(c.quantity, c.units, [&](const QString& column) {
        asked.append(column);
        return c.stored.value(column);
    });
    EXPECT_EQ(axis.automatic, c.automatic);
    if (!c.automatic) {
        EXPECT_NEAR(axis.minimum, c.minimum, 1e-9);
        EXPECT_NEAR(axis.maximum, c.maximum, 1e-9);
    }
    EXPECT_EQ(axis.title, QString::fromUtf8(c.title));
    EXPECT_EQ(axis.legendVisible, c.legendVisible);
    for (const QString& column : c.stored.keys())
        EXPECT_TRUE(asked.contains(column)) << column.toStdString();
}

using Extremes = QMap<QString, ColumnExtremes>;

INSTANTIATE_TEST_SUITE_P(
    Quantities, LeftAxisRules,
    testing::Values(
        AxisCase{"TemperatureWithoutRecords", GraphQuantity::Temperature, kBase, {}, false, -25, 45, " (°C )", true},
        AxisCase{"TemperatureWithoutRecordsFahrenheit",
                 GraphQuantity::Temperature,
                 Units(1, 0, 0, 0, 1),
                 {},
                 false,
                 -13,
                 113,
                 " (°F )",
                 true},
        // Columns without records still count with 40 and -20.
        AxisCase{"TemperatureSomeColumns", GraphQuantity::Temperature, kBase,
                 Extremes{{"OutTemp", {30.5, 10.0}}, {"DewPoint", {12.0, -31.5}}}, false, -36.5, 45, " (°C )", true},
        AxisCase{"TemperatureAllColumns", GraphQuantity::Temperature, kBase,
                 Extremes{{"OutTemp", {30.0, 10.0}},
                          {"InTemp", {24.0, 18.0}},
                          {"DewPoint", {12.0, 1.0}},
                          {"WindChill", {28.0, 8.0}}},
                 false, -4, 35, " (°C )", true},
        AxisCase{"HumidityFixed", GraphQuantity::Humidity, kBase, {}, false, 0, 100, " (%)", true},
        AxisCase{"PressureWithoutRecords", GraphQuantity::Pressure, kBase, {}, false, 900, 1100, " (hpa)", true},
        AxisCase{"PressureMillimetresWhole",
                 GraphQuantity::Pressure,
                 Units(0, 2, 0, 0, 1),
                 {},
                 false,
                 675,
                 825,
                 " (mmhg)",
                 true},
        AxisCase{"PressureInches", GraphQuantity::Pressure, Units(0, 1, 0, 0, 1),
                 Extremes{{"RelPressure", {1020.0, 1000.0}}, {"AbsPressure", {1010.0, 990.0}}}, false, 940 / 33.8638,
                 1070 / 33.8638, " (inhg)", true},
        AxisCase{"WindMinimumNeverBelowZero", GraphQuantity::WindSpeed, kBase, Extremes{{"Wind", {7.5, 0.5}}}, false, 0,
                 17.5, " (m/s)", true},
        AxisCase{"WindWithoutRecordsKilometres",
                 GraphQuantity::WindSpeed,
                 Units(0, 0, 1, 0, 1),
                 {},
                 false,
                 0,
                 60 * 3.6,
                 " (km/h)",
                 true},
        AxisCase{"WindKnots", GraphQuantity::WindSpeed, Units(0, 0, 2, 0, 1), Extremes{{"Wind", {10.0, 3.0}}}, false,
                 2 * 1.943844, 20 * 1.943844, " (knot)", true},
        AxisCase{
            "WindMiles", GraphQuantity::WindSpeed, Units(0, 0, 3, 0, 1), {}, false, 0, 60 * 2.236936, " (mph)", true},
        AxisCase{"WindBeaufortWhateverTheData", GraphQuantity::WindSpeed, Units(0, 0, 4, 0, 1),
                 Extremes{{"Wind", {40.0, 20.0}}}, false, 0, 12, " (bft)", true},
        AxisCase{"RainMillimetres", GraphQuantity::Rainfall, kBase, {}, true, 0, 0, " (mm)", false},
        AxisCase{"RainInches", GraphQuantity::Rainfall, Units(0, 0, 0, 1, 1), {}, true, 0, 0, " (inch)", false},
        AxisCase{"LightLux", GraphQuantity::Light, kBase, {}, true, 0, 0, " (lux)", false},
        AxisCase{"LightFootCandles", GraphQuantity::Light, Units(0, 0, 0, 0, 0), {}, true, 0, 0, " (fc)", false},
        AxisCase{"LightWatts", GraphQuantity::Light, Units(0, 0, 0, 0, 2), {}, true, 0, 0, " (W/㎡)", false},
        AxisCase{"UVIFixed", GraphQuantity::UVI, kBase, {}, false, 0, 15, "  ", false}),
    CaseName());

TEST(LeftAxisQueries, OnlyTheColumnsTheRangeDependsOn)
{
    const auto askedFor = [](GraphQuantity quantity) {
        QStringList asked;
        GraphLeftAxis::For(quantity, kBase, [&](const QString& column) {
            asked.append(column);
            return ColumnExtremes{};
        });
        asked.sort();
        return asked.join(QLatin1Char(','));
    };
    EXPECT_EQ(askedFor(GraphQuantity::Temperature), QStringLiteral("DewPoint,InTemp,OutTemp,WindChill"));
    EXPECT_EQ(askedFor(GraphQuantity::Pressure), QStringLiteral("AbsPressure,RelPressure"));
    EXPECT_EQ(askedFor(GraphQuantity::WindSpeed), QStringLiteral("Wind"));
    for (auto quantity : {GraphQuantity::Humidity, GraphQuantity::Rainfall, GraphQuantity::Light, GraphQuantity::UVI})
        EXPECT_EQ(askedFor(quantity), QString());
}

} // namespace
