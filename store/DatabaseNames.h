#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

// Every table and column name of the history database, in one place. The
// names of Records and Param are the ones stored files and exports rely on.
namespace DatabaseNames {

inline constexpr const char* kDatabaseFileName = "Tallowfen.db";

inline constexpr std::string_view kRecords = "Records";
inline constexpr std::string_view kParam = "Param";
// Rain per day of Records (the day running from one midnight, excluded, to
// the next, included), kept so that day-to-year rain sums need not scan rows.
inline constexpr std::string_view kRainDays = "RainDays";

namespace Records {
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Settime = "Settime";
inline constexpr std::string_view Interval = "Interval";
inline constexpr std::string_view No = "No";
inline constexpr std::string_view Rcount = "Rcount";
inline constexpr std::string_view Page = "Page";
inline constexpr std::string_view PageNo = "PageNo";
inline constexpr std::string_view InHumi = "InHumi";
inline constexpr std::string_view OutHumi = "OutHumi";
inline constexpr std::string_view WindDirection = "WindDirection";
inline constexpr std::string_view InTemp = "InTemp";
inline constexpr std::string_view OutTemp = "OutTemp";
inline constexpr std::string_view Wind = "Wind";
inline constexpr std::string_view Gust = "Gust";
inline constexpr std::string_view DewPoint = "DewPoint";
inline constexpr std::string_view WindChill = "WindChill";
inline constexpr std::string_view RelPressure = "RelPressure";
inline constexpr std::string_view AbsPressure = "AbsPressure";
inline constexpr std::string_view Rain = "Rain";
inline constexpr std::string_view RainDay = "RainDay";
inline constexpr std::string_view RainWeek = "RainWeek";
inline constexpr std::string_view RainMonth = "RainMonth";
inline constexpr std::string_view RainYear = "RainYear";
inline constexpr std::string_view RainTotals = "RainTotals";
inline constexpr std::string_view Light = "Light";
inline constexpr std::string_view UV = "UV";

enum class Type { DateTime, Integer, Single };

struct Column {
    std::string_view name;
    Type type;
};

inline constexpr std::array<Column, 26> kAll = {{
    {Time, Type::DateTime},     {Settime, Type::DateTime},   {Interval, Type::Integer},
    {No, Type::Integer},        {Rcount, Type::Integer},     {Page, Type::Integer},
    {PageNo, Type::Integer},    {InHumi, Type::Integer},     {OutHumi, Type::Integer},
    {WindDirection, Type::Integer}, {InTemp, Type::Single},  {OutTemp, Type::Single},
    {Wind, Type::Single},       {Gust, Type::Single},        {DewPoint, Type::Single},
    {WindChill, Type::Single},  {RelPressure, Type::Single}, {AbsPressure, Type::Single},
    {Rain, Type::Single},       {RainDay, Type::Single},     {RainWeek, Type::Single},
    {RainMonth, Type::Single},  {RainYear, Type::Single},    {RainTotals, Type::Single},
    {Light, Type::Single},      {UV, Type::Single},
}};

// The Records column of that name (any letter case), as spelled in the table;
// nothing for any other text. Only such names are ever placed into a statement.
std::optional<std::string_view> Find(const QString& name);
} // namespace Records

namespace Param {
inline constexpr std::string_view RecordTime = "RecordTime";
inline constexpr std::string_view RainCounter = "RainCounter";
inline constexpr std::string_view Page = "m_nPage";
inline constexpr std::string_view PageRecord = "m_nPage_Record";
inline constexpr std::string_view InTempUnit = "InTempUnit";
inline constexpr std::string_view LightUnit = "LightUnit";
inline constexpr std::string_view PressureUnit = "PressureUnit";
inline constexpr std::string_view RainUnit = "RainUnit";
inline constexpr std::string_view WindUnit = "WindUnit";
} // namespace Param

namespace RainDays {
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view Rain = "Rain";
} // namespace RainDays

} // namespace DatabaseNames
