#pragma once

#include <compare>

// The five rain sums stored with a record, in mm as the table keeps them.
struct RainSums {
    float day = 0.0F;
    float week = 0.0F;
    float month = 0.0F;
    float year = 0.0F;
    float total = 0.0F;

    bool operator==(const RainSums&) const = default;
};

// A row of Records by its rowid, with its time.
struct StoredRecordRef {
    long long rowId = 0;
    double time = 0.0;
};

// A row about to be appended: its time and the rain of its interval.
struct PendingRain {
    double time = 0.0;
    double rain = 0.0;
};
