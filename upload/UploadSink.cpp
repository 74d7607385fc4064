#include "upload/UploadSink.h"

#include "station/StationData.h"
#include "upload/UploadFeed.h"

UploadSink::UploadSink(UploadFeed& feed) : m_feed(feed)
{
}

void UploadSink::OnLiveRead(const StationData& station, const QDateTime& readAtUtc)
{
    // The feed keeps its own clock, which spaces the live uploads.
    static_cast<void>(readAtUtc);
    // A live read the outbox could not take has been logged by the feed.
    m_feed.QueueLive(station.Current);
}

void UploadSink::OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows)
{
    m_feed.QueueStoredRecords(transaction, rows);
}

void UploadSink::OnRecordsCommitted(std::span<const StoredRecord> rows)
{
    static_cast<void>(rows);
    m_feed.WakeUploaders();
}
