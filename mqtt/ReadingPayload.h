#pragma once

#include <QByteArray>
#include <QDateTime>

struct WeatherRecord;

// One reading as the state and history topics carry it: the current-readings
// object of `skyrill-cli live --json` (base units, null for a missing value)
// plus "Time", the reading's local time with its offset from UTC
// ("2027-01-03T07:40:00+01:00").
QByteArray ReadingPayload(const WeatherRecord& reading, const QDateTime& when);

// ISO 8601 with the UTC offset always written as +HH:MM (never "Z"), so that
// every subscriber parses one form.
QString TimeWithOffset(const QDateTime& when);
