#pragma once

#include "store/RainSums.h"

#include <functional>
#include <span>
#include <vector>

class SqliteConnection;

// Computes and stores the day, week, month, year and total rain of given rows
// over every row of Records (see RainWindows). The whole rain days inside a
// window come from the per-day rain table and only the rows of the day a
// window ends in are read, so the cost follows the rows asked for, not the
// size of the table.
//
// The sums are exact: rain values are floats of at least 0.1 mm, so each is a
// whole multiple of 2^-27 mm, and any sum of them below 2^26 mm is exact in a
// double whatever the order of adding. That makes the results those of
// summing the rows of each window directly, bit for bit once stored as floats.
class RainSumCalculator {
public:
    explicit RainSumCalculator(SqliteConnection& connection);

    std::vector<RainSums> Compute(std::span<const StoredRecordRef> rows); // throws DatabaseError

    // The sums rows not yet appended will have once they are, when they
    // follow every stored row in time order: they can then go in with their
    // sums, without a second write of each. Throws DatabaseError.
    std::vector<RainSums> ComputeBeforeAppending(std::span<const PendingRain> rows);

    // Writes sums[i] into rows[i]; rowDone(n) after the n-th row. Throws DatabaseError.
    void Write(std::span<const StoredRecordRef> rows, std::span<const RainSums> sums,
               const std::function<void(int)>& rowDone);

private:
    // The sums of rows at the given times, the pending rows counted as stored.
    std::vector<RainSums> ComputeAt(std::span<const double> times, std::span<const PendingRain> pending);

    SqliteConnection& m_connection;
};
