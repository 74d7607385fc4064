#pragma once

#include <QDateTime>

#include <optional>

// Date-times as the console, the database and the exports keep them: a double
// counting days since 30 December 1899, 00:00 in local wall-clock time (the
// OLE automation date). The value 65535.0 marks "no date" throughout.
namespace OleDate {

inline constexpr double kNoValue = 65535.0;

// Validity status kept beside a date-time where the program keeps one.
enum class Status { Valid, Invalid, Null };

struct DateTime {
    double value = 0.0;
    Status status = Status::Valid;

    bool isValid() const { return status == Status::Valid; }
};

// Calendar form of a date-time, in local wall-clock time.
struct Parts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 6; // Sunday = 0

    bool operator==(const Parts&) const = default;
};

// The serial of a calendar date-time; nothing when the combination is not a
// date-time (month 13, 30 February, hour 24, years outside 100..9999).
std::optional<double> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The calendar form of a serial, rounded to the nearest second; nothing for a
// serial outside the years 100..9999 or not a number.
std::optional<Parts> ToParts(double serial);

// Local wall-clock conversions to and from Qt; an invalid serial gives an invalid QDateTime.
double FromQDateTime(const QDateTime& dateTime);
QDateTime ToQDateTime(double serial);

// The PC's local date-time now.
double Now();

// Whole days and seconds as date-time differences.
inline constexpr double kOneSecond = 1.0 / 86400.0;
double AddSeconds(double serial, double seconds);

} // namespace OleDate
