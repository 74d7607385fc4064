#pragma once

#include "station/WeatherRecord.h"

#include <optional>
#include <vector>

// Where a page of a time range ends: the time and rowid of its last row. The
// next page starts after it, so paging costs the same at any depth.
struct RangeKey {
    double time = 0.0;
    long long rowId = 0;
};

// A page of the records of a time range, oldest first.
struct RecordPage {
    std::vector<WeatherRecord> records;
    std::optional<RangeKey> next; // set when the page is full: more rows may follow
};
