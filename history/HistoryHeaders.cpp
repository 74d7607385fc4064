#include "history/HistoryHeaders.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "history/HistoryUnitTexts.h"

namespace {

// Label and unit are joined without a blank.
QString WithUnit(const QString& label, const QString& unit)
{
    return label + QLatin1Char('(') + unit + QLatin1Char(')');
}

QStringList ListHeaders(const InterfaceTexts& texts, const HistoryUnitTexts& units)
{
    using namespace TextId;
    const auto text = [&texts](int number) { return texts.Text(number); };
    const QString percent = QStringLiteral("%");
    return {
        QStringLiteral("NO."),
        text(Time),
        text(Interval),
        WithUnit(text(IndoorTemperature), units.indoorTemperature),
        WithUnit(text(IndoorHumidity), percent),
        WithUnit(text(OutdoorTemperature), units.outdoorTemperature),
        WithUnit(text(OutdoorHumidity), percent),
        WithUnit(text(RelativePressure), units.pressure),
        WithUnit(text(AbsolutePressure), units.pressure),
        WithUnit(text(WindSpeed), units.wind),
        WithUnit(text(Gust), units.wind),
        text(WindDirection),
        WithUnit(text(DewPoint), units.outdoorTemperature),
        WithUnit(text(WindChill), units.outdoorTemperature),
        WithUnit(text(DayRainfall), units.rain),
        WithUnit(text(WeekRainfall), units.rain),
        WithUnit(text(MonthRainfall), units.rain),
        WithUnit(text(YearRainfall), units.rain),
        WithUnit(text(TotalRainfall), units.rain),
        WithUnit(text(Light), units.light),
        QStringLiteral("UVI"),
    };
}

std::array<PdfHeaderCell, kHistoryColumnCount> PdfHeaders(const InterfaceTexts& texts, const HistoryUnitTexts& units)
{
    using namespace TextId;
    const auto text = [&texts](int number) { return texts.Text(number); };
    const QString indoor = text(Indoor);
    const QString outdoor = text(Outdoor);
    const QString temperature = text(Temperature);
    const QString humidity = WithUnit(text(HumidityWord), QStringLiteral("%"));
    const QString pressure = WithUnit(text(Pressure), units.pressure);
    const QString wind = WithUnit(QString(), units.wind);
    const QString outdoorUnit = WithUnit(QString(), units.outdoorTemperature);
    const QString rainfall = WithUnit(text(Rainfall), units.rain);
    return {{
        {QStringLiteral("NO."), {}},
        {text(Time), {}},
        {text(Interval), {}},
        {indoor, WithUnit(temperature, units.indoorTemperature)},
        {indoor, humidity},
        {outdoor, WithUnit(temperature, units.outdoorTemperature)},
        {outdoor, humidity},
        {text(Relative), pressure},
        {text(Absolute), pressure},
        {text(WindSpeed), wind},
        {text(Gust), wind},
        {text(WindDirection), {}},
        {text(DewPoint), outdoorUnit},
        {text(WindChill), outdoorUnit},
        {text(TwentyFourHour), rainfall},
        {text(Week), rainfall},
        {text(Month), rainfall},
        {text(Year), rainfall},
        {text(Total), rainfall},
        {text(Light), WithUnit(QString(), units.light)},
        {QStringLiteral("UVI"), {}},
    }};
}

} // namespace

HistoryHeaders HistoryHeaders::Build(const InterfaceTexts& texts, const HistoryUnitTexts& units)
{
    return {ListHeaders(texts, units), PdfHeaders(texts, units)};
}
