#pragma once

#include <QStringList>

#include <functional>
#include <optional>

// The rows of the history list in list order, read a piece at a time, each
// row its 21 cell texts. Exports read through it, so a long list is never
// held in memory at once; each row's texts live only while it is handled.
class HistoryRowSource {
public:
    using RowHandler = std::function<void(const QStringList& cells)>;

    virtual ~HistoryRowSource() = default;

    virtual long long RowCount() const = 0;
    // Hands up to maxRows rows after those already read to `row`, one after
    // the other. The number of rows handed, 0 at the end; nothing when reading
    // failed (the failure has been reported to the user).
    virtual std::optional<int> ReadNext(int maxRows, const RowHandler& row) = 0;
};
