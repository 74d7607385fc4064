#pragma once

#include "history/HistoryRange.h"
#include "history/HistoryRowSource.h"
#include "station/DownloadParams.h"
#include "store/RecordPage.h"

class CRecordStore;

// The rows the history list shows for a range, read from an open store a
// piece at a time and formatted as the list formats them.
class StoredHistoryRows : public HistoryRowSource {
public:
    // rowCount: the rows the list holds; rows stored since are left out.
    StoredHistoryRows(CRecordStore& store, HistoryRange range, const DownloadParams& units, long long rowCount);

    long long RowCount() const override { return m_rowCount; }
    std::optional<int> ReadNext(int maxRows, const RowHandler& row) override;

private:
    CRecordStore& m_store;
    HistoryRange m_range;
    DownloadParams m_units;
    long long m_rowCount;
    long long m_rowsRead = 0;
    std::optional<RangeKey> m_after;
};
