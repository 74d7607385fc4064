#include "upload/Uploader.h"

#include "store/DatabaseError.h"
#include "upload/ReplyVerdict.h"
#include "upload/SecretMask.h"
#include "store/UploadStore.h"
#include "upload/UploadLog.h"
#include "upload/UploadSender.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QTimer>

#include <utility>

namespace {

// The status table's last success may lag the outbox by this much while a backlog is sent.
constexpr qint64 kSuccessWriteMs = 1000;

} // namespace

Uploader::Uploader(UploaderSettings settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_schedule(m_settings.timings.For(m_settings.account.target).sendSpacing, m_settings.timings.firstRetry,
                 m_settings.timings.lastRetry)
{
}

Uploader::~Uploader()
{
    // An answer arriving while the uploader goes must not reach it; the
    // observation stays queued and is sent again next time.
    m_sender.reset();
    FlushSuccess();
}

void Uploader::Start()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Uploader::Wake);
    Wake();
}

void Uploader::Wake()
{
    if (m_stopped || m_entryInFlight || !OpenOutbox())
        return;
    const auto wait = m_schedule.WaitFrom(m_settings.clock());
    if (wait.count() > 0) {
        m_timer->start(wait);
        return;
    }
    SendNext();
}

void Uploader::Refresh()
{
    m_upcoming.clear();
    Wake();
}

bool Uploader::OpenOutbox()
{
    if (m_outbox)
        return true;
    try {
        m_store = UploadStore::OpenForSending(m_settings.databasePath);
        m_outbox = std::make_unique<UploadOutbox>(*m_store);
        const UploadStatus status = m_outbox->StatusOf(m_settings.account.target);
        // A refusal stored by an earlier run stands until the settings are saved.
        m_stopped = status.block == UploadBlock::Rejected;
        m_schedule = SendSchedule(m_settings.timings.For(m_settings.account.target).sendSpacing,
                                  m_settings.timings.firstRetry, m_settings.timings.lastRetry, status.lastSuccess);
        // What waits at the start is the backlog, sent in time order; whatever
        // arrives later is newer and goes before it.
        const std::optional<OutboxEntry> newest = m_outbox->Newest(m_settings.account.target);
        m_newestSent = newest ? newest->observation.utcSeconds : 0;
    } catch (const DatabaseError& error) {
        m_outbox.reset();
        m_store.reset();
        DatabaseFailed(error.Text());
        return false;
    }
    return !m_stopped;
}

std::optional<OutboxEntry> Uploader::NextEntry()
{
    const UploadTarget target = m_settings.account.target;
    const std::chrono::hours backlog = m_settings.account.maxBacklog;
    if (backlog.count() == 0)
        return FreshNewest();
    if (m_upcoming.empty()) {
        // A new batch, or new observations arrived: what is too old beside the
        // newest goes, and an observation newer than the backlog goes first.
        std::optional<OutboxEntry> newest = m_outbox->Newest(target);
        if (!newest)
            return std::nullopt;
        const qint64 oldestSent
            = newest->observation.utcSeconds - std::chrono::duration_cast<std::chrono::seconds>(backlog).count();
        m_outbox->DropOlderThan(target, oldestSent, backlog);
        if (newest->observation.utcSeconds > m_newestSent) {
            m_sendingNewest = true;
            return newest;
        }
        std::vector<OutboxEntry> batch = m_outbox->Oldest(target, kBacklogBatch);
        m_upcoming.assign(std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    }
    if (m_upcoming.empty())
        return std::nullopt;
    OutboxEntry entry = std::move(m_upcoming.front());
    m_upcoming.pop_front();
    return entry;
}

std::optional<OutboxEntry> Uploader::FreshNewest()
{
    const UploadTarget target = m_settings.account.target;
    const std::chrono::minutes freshFor = DescriptionOf(target).freshFor;
    if (freshFor.count() > 0) {
        const qint64 oldestSent = m_settings.clock().toSecsSinceEpoch()
            - std::chrono::duration_cast<std::chrono::seconds>(freshFor).count();
        m_outbox->DropOlderThan(target, oldestSent, std::chrono::hours(0));
    }
    return m_outbox->TakeNewest(target);
}

void Uploader::SendNext()
{
    std::optional<OutboxEntry> entry;
    try {
        entry = NextEntry();
    } catch (const DatabaseError& error) {
        DatabaseFailed(error.Text());
        return;
    }
    if (!entry) {
        FlushSuccess(); // idle: the status shows the last success
        return;
    }
    m_requestInFlight = DescriptionOf(m_settings.account.target).encode(m_settings.account, entry->observation);
    if (!m_sender)
        m_sender = SenderFor(m_requestInFlight, m_settings.timings.requestTimeout);
    m_entryInFlight = std::move(entry);
    m_sender->Send(m_requestInFlight, [this](const UploadReply& reply) { Finished(reply); });
}

void Uploader::Finished(const UploadReply& reply)
{
    const OutboxEntry entry = *std::exchange(m_entryInFlight, std::nullopt);
    Judge(entry, JudgeReply(m_settings.account.target, reply));
    Wake();
}

void Uploader::Judge(const OutboxEntry& entry, const UploadVerdict& verdict)
{
    const QDateTime now = m_settings.clock();
    if (verdict.outcome == UploadOutcome::Accepted)
        Succeeded(entry, now);
    else
        Failed(verdict, now);
}

void Uploader::Failed(const UploadVerdict& verdict, const QDateTime& now)
{
    const UploadTarget target = m_settings.account.target;
    const QString reason = MaskSecrets(verdict.reason, m_settings.account.Secrets());
    const bool refused = verdict.outcome == UploadOutcome::Rejected;
    // The failed observation goes first again; a success before it is recorded before the failure.
    m_upcoming.clear();
    m_sendingNewest = false;
    FlushSuccess();
    if (refused) {
        m_stopped = true;
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "stopped:" << reason;
    } else {
        m_schedule.Failed(now);
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "upload failed:" << reason << "-"
                                       << MaskedRequestText(m_requestInFlight, m_settings.account.Secrets());
    }
    try {
        m_outbox->Status().RecordFailure(target, now.toSecsSinceEpoch(), reason);
        if (refused)
            m_outbox->Status().SetBlock(target, UploadBlock::Rejected, reason);
    } catch (const DatabaseError& error) {
        DatabaseFailed(error.Text());
    }
    Q_EMIT StatusChanged(target);
}

void Uploader::Succeeded(const OutboxEntry& entry, const QDateTime& now)
{
    if (std::exchange(m_sendingNewest, false))
        m_newestSent = entry.observation.utcSeconds;
    m_schedule.Succeeded(now);
    m_unrecordedSuccess = now;
    try {
        m_outbox->Accept(m_settings.account.target, entry);
    } catch (const DatabaseError& error) {
        // Taken but still queued: it goes once more, which the service bears better than a loss.
        DatabaseFailed(error.Text());
        return;
    }
    if (!m_lastSuccessWrite.isValid() || m_lastSuccessWrite.msecsTo(now) >= kSuccessWriteMs)
        FlushSuccess();
}

void Uploader::FlushSuccess()
{
    if (!m_unrecordedSuccess.isValid() || !m_outbox)
        return;
    try {
        m_outbox->Status().RecordSuccess(m_settings.account.target, m_unrecordedSuccess.toSecsSinceEpoch());
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << UploadTargetName(m_settings.account.target) << "status:" << error.Text();
        return;
    }
    m_lastSuccessWrite = m_unrecordedSuccess;
    m_unrecordedSuccess = QDateTime();
    Q_EMIT StatusChanged(m_settings.account.target);
}

// The database is busy or broken: nothing is lost (the observation stays
// queued or is sent again); try again after the usual wait.
void Uploader::DatabaseFailed(const QString& text)
{
    m_upcoming.clear();
    qCWarning(UploadLog).noquote() << UploadTargetName(m_settings.account.target) << "outbox:" << text;
    m_schedule.Failed(m_settings.clock());
    if (m_timer)
        m_timer->start(m_schedule.WaitFrom(m_settings.clock()));
}
