#pragma once

#include <QVariant>

#include <string_view>

// The values a row of Records can hold when it came from the console: what
// the record decoder and the rain sums can produce, "no value" (65535) and
// null. A value outside them (a pressure of 7e55, a negative rain) was made
// by damage to the file, not by the console.
namespace PossibleRecordValues {

// Whether the column (a Records column name) may hold the value; a column
// without a known range may hold anything.
bool Possible(std::string_view column, const QVariant& value);

} // namespace PossibleRecordValues
