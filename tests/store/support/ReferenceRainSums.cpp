#include "ReferenceRainSums.h"

#include "store/CRecordStore.h"
#include "store/RainWindows.h"

#include <tuple>

namespace {

float SumOnCursor(CRecordStore& store)
{
    const QVariant sum = store.GetColumn(CRecordStore::Cursor::Record, QStringLiteral("Sum"));
    store.CloseCursor(CRecordStore::Cursor::Record);
    return sum.isNull() ? 0.0F : static_cast<float>(sum.toDouble());
}

} // namespace

std::vector<RainSums> ReferenceRainSums(CRecordStore& store, std::span<const StoredRecordRef> rows)
{
    std::vector<RainSums> sums;
    sums.reserve(rows.size());
    for (const StoredRecordRef& row : rows) {
        const RainWindows window = RainWindowsOf(row.time);
        // A failed query has shown its box and reads as no rain, as in the per-record sums.
        auto from = [&](double start) {
            std::ignore = store.SelectRainSum(start, window.end);
            return SumOnCursor(store);
        };
        RainSums sum;
        sum.day = from(window.dayStart);
        sum.week = from(window.weekStart);
        sum.month = from(window.monthStart);
        sum.year = from(window.yearStart);
        std::ignore = store.SelectRainTotal(window.end);
        sum.total = SumOnCursor(store);
        sums.push_back(sum);
    }
    return sums;
}
