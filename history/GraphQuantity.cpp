#include "history/GraphQuantity.h"

#include "texts/InterfaceTexts.h"
#include "history/HistoryTextId.h"

GraphQuantityPlan GraphQuantityPlan::For(GraphQuantity quantity, const InterfaceTexts& texts)
{
    using namespace HistoryTextId;
    const auto text = [&texts](int number) { return texts.Text(number); };
    const auto line = [&text](int titleNumber, const char* column) {
        return GraphSeriesPlan{text(titleNumber), QString::fromLatin1(column)};
    };
    // A single line's partner stays in the legend with a blank title.
    const GraphSeriesPlan blank{QStringLiteral(" "), {}};
    const GraphSeriesPlan unused{};
    const QString uvi = QStringLiteral("UVI");

    switch (quantity) {
    case GraphQuantity::Temperature:
        return {text(TemperatureQuantity), text(OutdoorTemperature),
                {line(OutdoorTemperature, "OutTemp"), line(DewPoint, "DewPoint"),
                 line(IndoorTemperature, "InTemp"), line(WindChill, "WindChill")},
                true};
    case GraphQuantity::Humidity:
        return {text(Humidity), text(OutdoorHumidity),
                {line(IndoorHumidity, "InHumi"), line(OutdoorHumidity, "OutHumi"), unused, unused},
                false};
    case GraphQuantity::Pressure:
        return {text(Pressure), text(RelativePressure),
                {line(RelativePressure, "RelPressure"), line(AbsolutePressure, "AbsPressure"), unused, unused},
                false};
    case GraphQuantity::WindSpeed:
        return {text(WindSpeed), text(WindSpeed), {line(WindSpeed, "Wind"), line(Gust, "Gust"), unused, unused}, false};
    case GraphQuantity::Rainfall:
        return {text(Rainfall), text(Rainfall), {line(Rainfall, "RainTotals"), blank, unused, unused}, std::nullopt};
    case GraphQuantity::Light:
        return {text(Light), text(Light), {line(Light, "Light"), blank, unused, unused}, std::nullopt};
    case GraphQuantity::UVI:
        return {uvi, uvi, {GraphSeriesPlan{uvi, QStringLiteral("UV")}, blank, unused, unused}, std::nullopt};
    }
    return {};
}
