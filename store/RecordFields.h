#pragma once

#include "station/WeatherRecord.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// The columns of the Records table: each one's name (as stored files and
// exports know it), its SQL type and the WeatherRecord member it holds. The
// store builds its statements from this table, and every window that names a
// column takes the name from here, so no column name is typed twice.
namespace RecordFields {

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
inline constexpr std::string_view UtcOffset = "UtcOffset";
inline constexpr std::string_view LocalTimeKind = "LocalTimeKind";

enum class Type { DateTime, Integer, Single };

// Date-times are stored as REAL day numbers, singles as REAL.
constexpr std::string_view SqlType(Type type)
{
    return type == Type::Integer ? "INTEGER" : "REAL";
}

// One column. The member that holds it is the one of its type; Settime has
// none, it is stamped with the time the row is written.
struct Field {
    std::string_view name;
    Type type;
    double WeatherRecord::*dateTime = nullptr;
    std::int32_t WeatherRecord::*integer = nullptr;
    float WeatherRecord::*single = nullptr;
    // No, Rcount, Page and PageNo only serve the download that writes them
    // and are not read back into a record; neither is Settime.
    bool readBack = true;
};

namespace Make {
constexpr Field DateTime(std::string_view name, double WeatherRecord::*member)
{
    return {name, Type::DateTime, member, nullptr, nullptr, member != nullptr};
}
constexpr Field Integer(std::string_view name, std::int32_t WeatherRecord::*member, bool readBack = true)
{
    return {name, Type::Integer, nullptr, member, nullptr, readBack};
}
constexpr Field Single(std::string_view name, float WeatherRecord::*member)
{
    return {name, Type::Single, nullptr, nullptr, member, true};
}
} // namespace Make

inline constexpr std::array<Field, 28> kAll = {{
    Make::DateTime(Time, &WeatherRecord::Time),
    Make::DateTime(Settime, nullptr),
    Make::Integer(Interval, &WeatherRecord::Interval),
    Make::Integer(No, &WeatherRecord::No, false),
    Make::Integer(Rcount, &WeatherRecord::Rcount, false),
    Make::Integer(Page, &WeatherRecord::Page, false),
    Make::Integer(PageNo, &WeatherRecord::PageNo, false),
    Make::Integer(InHumi, &WeatherRecord::InHumi),
    Make::Integer(OutHumi, &WeatherRecord::OutHumi),
    Make::Integer(WindDirection, &WeatherRecord::WindDirection),
    Make::Single(InTemp, &WeatherRecord::InTemp),
    Make::Single(OutTemp, &WeatherRecord::OutTemp),
    Make::Single(Wind, &WeatherRecord::Wind),
    Make::Single(Gust, &WeatherRecord::Gust),
    Make::Single(DewPoint, &WeatherRecord::DewPoint),
    Make::Single(WindChill, &WeatherRecord::WindChill),
    Make::Single(RelPressure, &WeatherRecord::RelPressure),
    Make::Single(AbsPressure, &WeatherRecord::AbsPressure),
    Make::Single(Rain, &WeatherRecord::Rain),
    Make::Single(RainDay, &WeatherRecord::RainDay),
    Make::Single(RainWeek, &WeatherRecord::RainWeek),
    Make::Single(RainMonth, &WeatherRecord::RainMonth),
    Make::Single(RainYear, &WeatherRecord::RainYear),
    Make::Single(RainTotals, &WeatherRecord::RainTotals),
    Make::Single(Light, &WeatherRecord::Light),
    Make::Single(UV, &WeatherRecord::UV),
    Make::Integer(UtcOffset, &WeatherRecord::UtcOffset),
    Make::Integer(LocalTimeKind, &WeatherRecord::LocalTimeKind),
}};

// The column of that name (any letter case); nullptr for any other text.
// Only names found here are ever placed into a statement.
const Field* Find(QStringView name);
// The column of that exact name, for tables built at compile time: a name
// that is not a column does not compile.
constexpr const Field& Named(std::string_view name)
{
    for (const Field& field : kAll)
        if (field.name == name)
            return field;
    throw std::invalid_argument("not a column of Records");
}

// A column name as text, for the windows that name their columns.
QString NameText(std::string_view name);

// The member's value as a number (0 for Settime, which no record holds).
double Read(const WeatherRecord& record, const Field& field);
// The member's value with its own type (double, int or float).
QVariant Value(const WeatherRecord& record, const Field& field);

} // namespace RecordFields
