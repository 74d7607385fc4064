#include "upload/PostgresMirror.h"

#include "store/MirrorQueue.h"
#include "store/UploadStore.h"
#include "upload/MirrorProgress.h"
#include "upload/PostgresBatch.h"
#include "upload/PostgresConnection.h"
#include "upload/UploadLog.h"
#include "upload/UploadStatus.h"

#include <QDateTime>

#include <algorithm>

namespace {

qint64 NowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

PostgresMirror::PostgresMirror(const QString& databasePath, ReadSettings readSettings, ArchiveStation station,
                               PostgresMirrorPace pace, PostgresMirrorListeners listeners)
    : m_readSettings(std::move(readSettings))
    , m_station(std::move(station))
    , m_pace(pace)
    , m_listeners(std::move(listeners))
    , m_queue(MirrorQueue::Open(databasePath))
    , m_status(UploadStore::OpenForSending(databasePath))
{
}

PostgresMirror::~PostgresMirror() = default;

long long PostgresMirror::Waiting()
{
    return m_queue->Count();
}

PostgresMirror::Outcome PostgresMirror::Step()
{
    const PostgresSettings settings = m_readSettings();
    if (!settings.enabled) {
        m_connection.reset();
        // Turned on again later, it sends the whole archive once more.
        m_queue->Forget();
        TellProgress(0);
        return Outcome::Off;
    }
    if (m_blockedSettings) {
        if (*m_blockedSettings == settings)
            return Outcome::Blocked;
        m_blockedSettings.reset();
        m_status->ClearBlock(kSharedArchiveService, static_cast<int>(UploadBlock::Rejected));
    }
    try {
        return SendBatch(settings);
    } catch (const PostgresError& error) {
        return Failed(settings, error);
    }
}

PostgresMirror::Outcome PostgresMirror::SendBatch(const PostgresSettings& settings)
{
    if (!m_connection) {
        auto connection = std::make_unique<PostgresConnection>(settings.connection, settings.password);
        PostgresArchive::Prepare(*connection);
        m_connection = std::move(connection);
    }
    m_station.station = settings.station;
    if (const long long queued = m_queue->QueueWholeArchiveOnce(settings.station))
        qCInfo(UploadLog).noquote() << "Shared archive: sending the" << queued << "stored records once";
    PostgresBatch batch(*m_connection, m_station);
    const std::vector<MirrorKey> keys
        = m_queue->ReadOldest(m_pace.batchRows, [&batch](const MirrorRow& row) { batch.Add(row); });
    if (keys.empty()) {
        TellProgress(0);
        return Outcome::Idle;
    }
    batch.Commit();
    if (m_listeners.serverCommitted)
        m_listeners.serverCommitted();
    // Only now, after the server's commit: a crash before this line sends the batch again, and the
    // server stores none of it twice.
    m_queue->Remove(keys);
    m_status->RecordSuccess(kSharedArchiveService, NowSeconds());
    m_failuresInARow = 0;
    TellProgress(static_cast<long long>(keys.size()));
    return Outcome::Sent;
}

PostgresMirror::Outcome PostgresMirror::Failed(const PostgresSettings& settings, const PostgresError& error)
{
    m_connection.reset();
    qCWarning(UploadLog).noquote() << "Shared archive:" << error.Line();
    m_status->RecordFailure(kSharedArchiveService, NowSeconds(), error.Line());
    TellProgress(0);
    if (error.Failure() == PostgresFailure::LoginRefused || error.Failure() == PostgresFailure::NewerSchema) {
        m_blockedSettings = settings;
        m_status->SetBlock(kSharedArchiveService, static_cast<int>(UploadBlock::Rejected), error.Line());
        return Outcome::Blocked;
    }
    ++m_failuresInARow;
    return Outcome::Failed;
}

void PostgresMirror::TellProgress(long long sent)
{
    if (!m_listeners.progress)
        return;
    const long long waiting = m_queue->Count();
    m_sentSinceEmpty = waiting == 0 ? 0 : m_sentSinceEmpty + sent;
    m_listeners.progress->Set({m_sentSinceEmpty, waiting});
}

std::chrono::milliseconds PostgresMirror::WaitAfter(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Sent: return m_pace.batchSpacing;
    case Outcome::Failed: {
        auto wait = m_pace.firstRetry;
        for (long long i = 1; i < m_failuresInARow && wait < m_pace.lastRetry; ++i)
            wait *= 2;
        return std::min(wait, m_pace.lastRetry);
    }
    case Outcome::Off:
    case Outcome::Idle:
    case Outcome::Blocked: break;
    }
    return m_pace.lastRetry;
}
