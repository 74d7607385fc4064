#pragma once

#include <QStringList>

#include <optional>
#include <vector>

// The rows of the history list in list order, read a piece at a time, each
// row its 21 cell texts. Exports read through it, so a long list is never
// held in memory at once.
class HistoryRowSource {
public:
    virtual ~HistoryRowSource() = default;

    virtual long long RowCount() const = 0;
    // Up to maxRows rows after those already read; empty at the end, nothing
    // when reading failed (the failure has been reported to the user).
    virtual std::optional<std::vector<QStringList>> ReadNext(int maxRows) = 0;
};
