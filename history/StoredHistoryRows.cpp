#include "history/StoredHistoryRows.h"

#include "store/CRecordStore.h"
#include "history/FormatRecordRow.h"

StoredHistoryRows::StoredHistoryRows(CRecordStore& store, HistoryRange range, const DownloadParams& units,
                                     long long rowCount)
    : m_store(store)
    , m_range(range)
    , m_units(units)
    , m_rowCount(rowCount)
{
}

std::optional<int> StoredHistoryRows::ReadNext(int maxRows, const RowHandler& row)
{
    const auto wanted = static_cast<int>(std::min<long long>(maxRows, m_rowCount - m_rowsRead));
    if (wanted <= 0)
        return 0;
    const auto page = m_store.ReadRangePage(m_range.from, m_range.to, m_after, wanted);
    if (!page)
        return std::nullopt;
    for (const WeatherRecord& record : page->records)
        row(FormatRecordRow(static_cast<int>(++m_rowsRead), record, m_units));
    // A short page ends the range, even if the list counted more rows.
    m_after = page->next;
    if (!m_after)
        m_rowCount = m_rowsRead;
    return static_cast<int>(page->records.size());
}
