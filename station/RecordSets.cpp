#include "station/RecordSets.h"

#include <array>

namespace {

using K = QuantityKind;
using R = WeatherRecord;

constexpr RecordField kInTemp{"InTemp", "Indoor temperature", K::Temperature, &R::InTemp, nullptr, IdxInTemp};
constexpr RecordField kInHumi{"InHumi", "Indoor humidity", K::Humidity, nullptr, &R::InHumi, IdxInHumi};
constexpr RecordField kOutTemp{"OutTemp", "Outdoor temperature", K::Temperature, &R::OutTemp, nullptr, IdxOutTemp};
constexpr RecordField kOutHumi{"OutHumi", "Outdoor humidity", K::Humidity, nullptr, &R::OutHumi, IdxOutHumi};
constexpr RecordField kRelPressure{"RelPressure", "Relative pressure", K::Pressure, &R::RelPressure,
                                   nullptr,       IdxRelPressure};
constexpr RecordField kAbsPressure{"AbsPressure", "Absolute pressure", K::Pressure, &R::AbsPressure,
                                   nullptr,       IdxAbsPressure};
constexpr RecordField kWind{"Wind", "Wind speed", K::Wind, &R::Wind, nullptr, IdxWind};
constexpr RecordField kGust{"Gust", "Gust", K::Wind, &R::Gust, nullptr, IdxGust};
constexpr RecordField kDirection{"WindDirection", "Wind direction", K::Direction, nullptr, &R::WindDirection};
constexpr RecordField kDewPoint{"DewPoint", "Dew point", K::Temperature, &R::DewPoint, nullptr, IdxDewPoint};
constexpr RecordField kWindChill{"WindChill", "Wind chill", K::Temperature, &R::WindChill, nullptr, IdxWindChill};
constexpr RecordField kHeatIndex{"HeatIndex", "Heat index", K::Temperature, &R::HeatIndex, nullptr, IdxHeatIndex};
constexpr RecordField kRainRate{"RainRate", "Rain rate", K::Rain, &R::RainRate, nullptr, IdxRainRate};
constexpr RecordField kRainDay{"RainDay", "Day rainfall", K::Rain, &R::RainDay, nullptr, IdxRainDay};
constexpr RecordField kRainWeek{"RainWeek", "Week rainfall", K::Rain, &R::RainWeek, nullptr, IdxRainWeek};
constexpr RecordField kRainMonth{"RainMonth", "Month rainfall", K::Rain, &R::RainMonth, nullptr, IdxRainMonth};
constexpr RecordField kRainYear{"RainYear", "Year rainfall", K::Rain, &R::RainYear, nullptr, IdxRainYear};
constexpr RecordField kRainTotals{"RainTotals", "Total rainfall", K::Rain, &R::RainTotals, nullptr};
constexpr RecordField kLight{"Light", "Light", K::Light, &R::Light, nullptr, IdxLight};
constexpr RecordField kUV{"UV", "UV", K::UV, &R::UV, nullptr};
constexpr RecordField kUVI{"UVI", "UV index", K::UVIndex, nullptr, &R::UVI, IdxUVI};
// The daily tables keep UV's time where the all-time ones keep the index's.
constexpr RecordField kDayUV{"UV", "UV", K::UV, &R::UV, nullptr, IdxUVI};
constexpr RecordField kDayUVI{"UVI", "UV index", K::UVIndex, nullptr, &R::UVI, IdxDayUVI};

constexpr std::array kCurrent = {kInTemp,   kInHumi,    kOutTemp,  kOutHumi,    kRelPressure, kAbsPressure, kWind,
                                 kGust,     kDirection, kDewPoint, kWindChill,  kHeatIndex,   kRainRate,    kRainDay,
                                 kRainWeek, kRainMonth, kRainYear, kRainTotals, kLight,       kUV,          kUVI};
constexpr std::array kMaxRecord
    = {kInTemp,    kInHumi,   kOutTemp, kOutHumi,  kRelPressure, kAbsPressure, kWind,  kGust, kDewPoint,
       kHeatIndex, kRainRate, kRainDay, kRainWeek, kRainMonth,   kRainYear,    kLight, kUV,   kUVI};
constexpr std::array kMinRecord
    = {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill};
constexpr std::array kDayMax = {kInTemp,   kInHumi,    kOutTemp, kOutHumi, kRelPressure, kAbsPressure,
                                kDewPoint, kHeatIndex, kLight,   kDayUV,   kDayUVI};
constexpr std::array kDayMin = kMinRecord;

using S = StationData;
const std::array kSets = {
    RecordSet{"Current", "Current readings", &S::Current, ExtremeTimes::None, nullptr, nullptr, kCurrent},
    RecordSet{"MaxRecord", "All-time maxima", &S::MaxRecord, ExtremeTimes::DateTime, &S::MaxRecordTime, "MaxRecordTime",
              kMaxRecord},
    RecordSet{"MinRecord", "All-time minima", &S::MinRecord, ExtremeTimes::DateTime, &S::MinRecordTime, "MinRecordTime",
              kMinRecord},
    RecordSet{"DayMax", "Today's maxima", &S::DayMax, ExtremeTimes::TimeOfDay, &S::DayMaxTime, "DayMaxTime", kDayMax},
    RecordSet{"DayMin", "Today's minima", &S::DayMin, ExtremeTimes::TimeOfDay, &S::DayMinTime, "DayMinTime", kDayMin},
};

} // namespace

std::span<const RecordSet> RecordSets()
{
    return kSets;
}

std::span<const RecordField> CurrentFields()
{
    return kCurrent;
}
