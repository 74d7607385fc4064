#include "upload/PostgresMirrorSink.h"

#include "store/RecordsTransaction.h"
#include "upload/PostgresMirrorThread.h"

PostgresMirrorSink::PostgresMirrorSink(std::function<bool()> enabled, PostgresMirrorThread& mirror)
    : m_enabled(std::move(enabled))
    , m_mirror(mirror)
{
}

void PostgresMirrorSink::OnLiveRead(const StationData& station, const QDateTime& readAtUtc)
{
    static_cast<void>(station);
    static_cast<void>(readAtUtc);
}

void PostgresMirrorSink::OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows)
{
    if (m_enabled())
        transaction.QueueForMirror(rows);
}

void PostgresMirrorSink::OnRecordsCommitted(std::span<const StoredRecord> rows)
{
    if (!rows.empty())
        m_mirror.Wake();
}
