#include "station/OleDate.h"

#include <cmath>
#include <cstdint>

namespace OleDate {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Fixed when compiled: a date made while other files' statics are set up
// (a test's or benchmark's first day) must not find it still zero.
constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// Further from the epoch than any day of those years: a serial beyond it is
// no date, and its day count would not even fit a whole number.
constexpr double kFurthestSerial = 4e6;

} // namespace

std::optional<double> FromParts(int year, int month, int day, int hour, int minute, int second)
{
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const auto days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))
                                          - kEpochDays);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 29 Dec 1899 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<Parts> ToParts(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > kFurthestSerial)
        return std::nullopt;
    const double wholeDays = std::trunc(serial);
    double fraction = std::fabs(serial - wholeDays);
    auto days = static_cast<std::int64_t>(wholeDays);
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * 86400.0));
    if (seconds >= 86400) { // rounding reached the next midnight
        seconds -= 86400;
        days += serial >= 0 ? 1 : -1;
    }
    Parts parts;
    CivilFromDays(days + kEpochDays, parts.year, parts.month, parts.day);
    if (parts.year < kMinYear || parts.year > kMaxYear)
        return std::nullopt;
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    const std::int64_t unixDays = days + kEpochDays; // 1970-01-01 was a Thursday
    parts.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7);
    return parts;
}

double FromQDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return FromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()).value_or(0.0);
}

QDateTime ToQDateTime(double serial)
{
    const auto parts = ToParts(serial);
    if (!parts)
        return {};
    return QDateTime(QDate(parts->year, parts->month, parts->day), QTime(parts->hour, parts->minute, parts->second));
}

double Now()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

double AddSeconds(double serial, double seconds)
{
    // Before the epoch the serial's fraction counts forward from midnight, so
    // step on the continuous day count and map back.
    const double whole = std::trunc(serial);
    const double linear = serial >= 0 ? serial : whole + std::fabs(serial - whole);
    const double shifted = linear + seconds / 86400.0;
    if (shifted >= 0)
        return shifted;
    const double day = std::floor(shifted);
    const double fraction = shifted - day;
    return day - fraction;
}

} // namespace OleDate
