#pragma once

#include "store/ReadingSink.h"

class UploadFeed;

// The uploads as one of the program's reading sinks: each live read is
// queued for the services whose spacing has passed, the rows a download
// stores enter the outbox inside its transaction, and the uploaders are woken
// once they are committed.
class UploadSink : public ReadingSink {
public:
    explicit UploadSink(UploadFeed& feed);

    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;
    void OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows) override;
    void OnRecordsCommitted(std::span<const StoredRecord> rows) override;

private:
    UploadFeed& m_feed;
};
