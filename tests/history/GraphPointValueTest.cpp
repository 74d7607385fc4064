#include "store/GraphPointValue.h"
#include "station/DownloadParams.h"
#include "station/ValueText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A plotted value must read as the value text the list shows, halves and
// unit conversions included.
struct ColumnCase {
    const char* column;
    int DownloadParams::*unitField;
    std::function<QString(double value, int unit)> text;

    friend void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.column; }
};

class PointValues : public testing::TestWithParam<ColumnCase> { };

TEST_P(PointValues, EqualTheNumberOfTheValueText)
{
    const ColumnCase& c = GetParam();
    for (int unit = 0; unit <= 4; ++unit) {
        DownloadParams units;
        units.*c.unitField = unit;
        const GraphPointValue shown(QString::fromLatin1(c.column), units);
        for (double stored = -40.0; stored <= 1100.0; stored += 0.05) {
            const double value = static_cast<float>(stored);
            ASSERT_EQ(shown(value), c.text(value, unit).toDouble())
                << c.column << " unit " << unit << " stored " << value;
        }
        // Values whose next decimal is exactly a half.
        for (double half : {21.25, -0.25, 0.125, 1012.75, 2.5})
            ASSERT_EQ(shown(half), c.text(half, unit).toDouble()) << c.column << " unit " << unit << " " << half;
    }
}

using namespace ValueTextFlags;

INSTANTIATE_TEST_SUITE_P(
    Columns, PointValues,
    testing::Values(ColumnCase{"OutTemp", &DownloadParams::InTempUnit,
                               [](double v, int unit) { return TemperatureText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"WindChill", &DownloadParams::InTempUnit,
                               [](double v, int unit) { return TemperatureText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"AbsPressure", &DownloadParams::PressureUnit,
                               [](double v, int unit) { return PressureText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"Gust", &DownloadParams::WindUnit,
                               [](double v, int unit) { return WindText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"RainTotals", &DownloadParams::RainUnit,
                               [](double v, int unit) { return RainText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"Light", &DownloadParams::LightUnit,
                               [](double v, int unit) { return LightText(static_cast<float>(v), unit, Number); }},
                    ColumnCase{"UV", &DownloadParams::LightUnit, [](double v, int) { return UVIndexText(v); }}),
    [](const testing::TestParamInfo<ColumnCase>& test) { return std::string(test.param.column); });

TEST(PointValues, HumidityIsTheWholeNumber)
{
    const GraphPointValue shown(QStringLiteral("OutHumi"), DownloadParams{});
    EXPECT_EQ(shown(87.0), 87.0);
    EXPECT_EQ(shown(1.0), 1.0);
}

} // namespace
