#include "display/RecordValueText.h"

#include "station/DownloadParams.h"
#include "station/NoValue.h"
#include "station/ValueText.h"
#include "station/WeatherRecord.h"

namespace {

using namespace ValueTextFlags;

const float* FloatField(const WeatherRecord& record, RecordQuantity quantity)
{
    switch (quantity) {
    case RecordQuantity::InTemp: return &record.InTemp;
    case RecordQuantity::OutTemp: return &record.OutTemp;
    case RecordQuantity::DewPoint: return &record.DewPoint;
    case RecordQuantity::AbsPressure: return &record.AbsPressure;
    case RecordQuantity::RelPressure: return &record.RelPressure;
    case RecordQuantity::WindChill: return &record.WindChill;
    case RecordQuantity::Light: return &record.Light;
    case RecordQuantity::Wind: return &record.Wind;
    case RecordQuantity::Gust: return &record.Gust;
    case RecordQuantity::RainDay: return &record.RainDay;
    case RecordQuantity::RainWeek: return &record.RainWeek;
    case RecordQuantity::RainMonth: return &record.RainMonth;
    case RecordQuantity::RainYear: return &record.RainYear;
    case RecordQuantity::RainRate: return &record.RainRate;
    case RecordQuantity::HeatIndex: return &record.HeatIndex;
    case RecordQuantity::InHumi:
    case RecordQuantity::OutHumi:
    case RecordQuantity::UVI: break;
    }
    return nullptr;
}

std::int32_t WholeField(const WeatherRecord& record, RecordQuantity quantity)
{
    switch (quantity) {
    case RecordQuantity::InHumi: return record.InHumi;
    case RecordQuantity::OutHumi: return record.OutHumi;
    default: return record.UVI;
    }
}

} // namespace

bool HasRecordValue(const WeatherRecord& record, RecordQuantity quantity)
{
    const float* field = FloatField(record, quantity);
    return field != nullptr ? !IsNoValue(*field) : !IsNoValue(WholeField(record, quantity));
}

QString RecordValueText(const WeatherRecord& record, RecordQuantity quantity, const DownloadParams& units)
{
    switch (quantity) {
    case RecordQuantity::InHumi:
    case RecordQuantity::OutHumi: return HumidityText(WholeField(record, quantity)) + QStringLiteral(" %");
    case RecordQuantity::UVI: return HumidityText(record.UVI); // the same whole number or "--"
    case RecordQuantity::InTemp:
    case RecordQuantity::OutTemp:
    case RecordQuantity::DewPoint:
    case RecordQuantity::WindChill:
    case RecordQuantity::HeatIndex:
        return TemperatureText(*FloatField(record, quantity), units.InTempUnit, NumberAndUnit);
    case RecordQuantity::AbsPressure:
    case RecordQuantity::RelPressure:
        return PressureText(*FloatField(record, quantity), units.PressureUnit, NumberAndUnit);
    case RecordQuantity::Wind:
    case RecordQuantity::Gust: return WindText(*FloatField(record, quantity), units.WindUnit, NumberAndUnit);
    case RecordQuantity::Light: return LightText(record.Light, units.LightUnit, NumberAndUnit);
    case RecordQuantity::RainDay:
    case RecordQuantity::RainWeek:
    case RecordQuantity::RainMonth:
    case RecordQuantity::RainYear:
    case RecordQuantity::RainRate: return RainText(*FloatField(record, quantity), units.RainUnit, NumberAndUnit);
    }
    return {};
}
