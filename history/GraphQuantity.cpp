#include "history/GraphQuantity.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "store/RecordFields.h"

GraphQuantityPlan GraphQuantityPlan::For(GraphQuantity quantity, const InterfaceTexts& texts)
{
    using namespace TextId;
    const auto text = [&texts](int number) { return texts.Text(number); };
    const auto line = [&text](int titleNumber, std::string_view column) {
        return GraphSeriesPlan{text(titleNumber), RecordFields::NameText(column)};
    };
    // A single line's partner stays in the legend with a blank title.
    const GraphSeriesPlan blank{QStringLiteral(" "), {}};
    const GraphSeriesPlan unused{};
    const QString uvi = QStringLiteral("UVI");

    switch (quantity) {
    case GraphQuantity::Temperature:
        return {text(TemperatureQuantity),
                text(OutdoorTemperature),
                {line(OutdoorTemperature, RecordFields::OutTemp), line(DewPoint, RecordFields::DewPoint),
                 line(IndoorTemperature, RecordFields::InTemp), line(WindChill, RecordFields::WindChill)},
                true};
    case GraphQuantity::Humidity:
        return {
            text(Humidity),
            text(OutdoorHumidity),
            {line(IndoorHumidity, RecordFields::InHumi), line(OutdoorHumidity, RecordFields::OutHumi), unused, unused},
            false};
    case GraphQuantity::Pressure:
        return {text(Pressure),
                text(RelativePressure),
                {line(RelativePressure, RecordFields::RelPressure), line(AbsolutePressure, RecordFields::AbsPressure),
                 unused, unused},
                false};
    case GraphQuantity::WindSpeed:
        return {text(WindSpeed),
                text(WindSpeed),
                {line(WindSpeed, RecordFields::Wind), line(Gust, RecordFields::Gust), unused, unused},
                false};
    case GraphQuantity::Rainfall:
        return {text(Rainfall),
                text(Rainfall),
                {line(Rainfall, RecordFields::RainTotals), blank, unused, unused},
                std::nullopt};
    case GraphQuantity::Light:
        return {text(Light), text(Light), {line(Light, RecordFields::Light), blank, unused, unused}, std::nullopt};
    case GraphQuantity::UVI:
        return {uvi,
                uvi,
                {GraphSeriesPlan{uvi, RecordFields::NameText(RecordFields::UV)}, blank, unused, unused},
                std::nullopt};
    }
    return {};
}
