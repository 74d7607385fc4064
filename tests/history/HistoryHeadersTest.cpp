#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "history/HistoryHeaders.h"
#include "history/HistoryUnitTexts.h"
#include "station/DownloadParams.h"

#include <gtest/gtest.h>

namespace {

InterfaceTexts English()
{
    InterfaceTexts texts;
    EXPECT_TRUE(texts.Load(InterfaceLanguage::kEnglish));
    return texts;
}

DownloadParams Units(int temperature, int pressure, int wind, int rain, int light)
{
    DownloadParams params;
    params.InTempUnit = temperature;
    params.PressureUnit = pressure;
    params.WindUnit = wind;
    params.RainUnit = rain;
    params.LightUnit = light;
    return params;
}

TEST(HistoryHeaders, ListHeadersCarryTheConsoleUnitsInParentheses)
{
    const auto headers = HistoryHeaders::Build(English(), HistoryUnitTexts::FromParams(Units(0, 0, 0, 0, 1)));
    EXPECT_EQ(headers.list.join(QLatin1Char('|')),
              QStringLiteral("NO.|Time|Interval|Indoor Temperature(°C)|Indoor Humidity(%)|Outdoor Temperature(°C)|"
                             "Outdoor Humidity(%)|Relative Pressure(hpa)|Absolute Pressure(hpa)|Wind Speed(m/s)|"
                             "Gust(m/s)|Wind Direction|DewPoint(°C)|WindChill(°C)|Day Rainfall(mm)|Week Rainfall(mm)|"
                             "Month Rainfall(mm)|Year Rainfall(mm)|Total Rainfall(mm)|Light(lux)|UVI"));
}

TEST(HistoryHeaders, FahrenheitInchesOfMercuryAndInchesOfRain)
{
    const auto headers = HistoryHeaders::Build(English(), HistoryUnitTexts::FromParams(Units(1, 1, 3, 1, 0)));
    for (int column : {3, 5, 12, 13})
        EXPECT_TRUE(headers.list[column].endsWith(QStringLiteral("(°F)"))) << headers.list[column].toStdString();
    for (int column : {7, 8})
        EXPECT_TRUE(headers.list[column].endsWith(QStringLiteral("(inHg)"))) << headers.list[column].toStdString();
    for (int column = 14; column <= 18; ++column)
        EXPECT_TRUE(headers.list[column].endsWith(QStringLiteral("(inch)"))) << headers.list[column].toStdString();
    EXPECT_EQ(headers.list[9], QStringLiteral("Wind Speed(mph)"));
    EXPECT_EQ(headers.list[19], QStringLiteral("Light(fc)"));
}

TEST(HistoryHeaders, PdfHeadersTakeTwoLines)
{
    const auto headers = HistoryHeaders::Build(English(), HistoryUnitTexts::FromParams(Units(1, 2, 4, 1, 2)));
    QStringList lines;
    for (const PdfHeaderCell& cell : headers.pdf)
        lines.append(cell.firstLine + QLatin1Char('/') + cell.secondLine);
    EXPECT_EQ(lines.join(QLatin1Char('|')),
              QStringLiteral("NO./|Time/|Interval/|Indoor/Temperature(°F)|Indoor/Humidity(%)|Outdoor/Temperature(°F)|"
                             "Outdoor/Humidity(%)|Relative/Pressure(mmHg)|Absolute/Pressure(mmHg)|Wind Speed/(bft)|"
                             "Gust/(bft)|Wind Direction/|DewPoint/(°F)|WindChill/(°F)|24 Hour/Rainfall(inch)|"
                             "Week/Rainfall(inch)|Month/Rainfall(inch)|Year/Rainfall(inch)|Total /Rainfall(inch)|"
                             "Light/(W/M2)|UVI/"));
}

} // namespace
