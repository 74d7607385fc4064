#pragma once

#include "store/ReadingSink.h"

#include <functional>

class PostgresMirrorThread;

// The shared archive as a reading sink: the rows a download stores join the
// mirror queue in the download's transaction, and the mirror is woken after
// the commit. Live reads are not mirrored: the archive holds records.
class PostgresMirrorSink : public ReadingSink {
public:
    // `enabled` tells whether [PostgreSQL] Enabled is on now.
    PostgresMirrorSink(std::function<bool()> enabled, PostgresMirrorThread& mirror);

    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;
    void OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows) override;
    void OnRecordsCommitted(std::span<const StoredRecord> rows) override;

private:
    std::function<bool()> m_enabled;
    PostgresMirrorThread& m_mirror;
};
