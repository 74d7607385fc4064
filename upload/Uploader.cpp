#include "upload/Uploader.h"

#include "store/DatabaseError.h"
#include "store/SqliteConnection.h"
#include "upload/ReplyVerdict.h"
#include "upload/SecretMask.h"
#include "upload/UploadDatabase.h"
#include "upload/UploadLog.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// Replies worth reading are a line or a status code; a proxy's error page is cut short.
constexpr qint64 kLongestBody = 4096;

UploadReply ReplyOf(QNetworkReply& reply)
{
    UploadReply result;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.answered = status.isValid();
    result.httpStatus = status.toInt();
    result.body = reply.read(kLongestBody);
    result.transportError = reply.errorString();
    return result;
}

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
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_network.reset();
}

void Uploader::Start()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Uploader::Wake);
    m_network = std::make_unique<QNetworkAccessManager>();
    m_network->setAutoDeleteReplies(true);
    Wake();
}

void Uploader::Wake()
{
    if (m_stopped || m_reply)
        return;
    if (!m_outbox) {
        try {
            m_connection = UploadDatabase::OpenForSending(m_settings.databasePath);
            m_outbox = std::make_unique<UploadOutbox>(*m_connection);
            const UploadStatus status = m_outbox->StatusOf(m_settings.account.target);
            // A refusal stored by an earlier run stands until the settings are saved.
            m_stopped = status.block == UploadBlock::Rejected;
            m_schedule = SendSchedule(m_settings.timings.For(m_settings.account.target).sendSpacing,
                                      m_settings.timings.firstRetry, m_settings.timings.lastRetry, status.lastSuccess);
        } catch (const DatabaseError& error) {
            m_outbox.reset();
            m_connection.reset();
            DatabaseFailed(error.Text());
            return;
        }
        if (m_stopped)
            return;
    }
    const auto wait = m_schedule.WaitFrom(m_settings.clock());
    if (wait.count() > 0) {
        m_timer->start(wait);
        return;
    }
    SendNext();
}

void Uploader::SendNext()
{
    const UploadTarget target = m_settings.account.target;
    std::optional<OutboxEntry> entry;
    try {
        entry = SendsBacklog(target) ? m_outbox->Oldest(target) : m_outbox->TakeNewest(target);
    } catch (const DatabaseError& error) {
        DatabaseFailed(error.Text());
        return;
    }
    if (!entry)
        return;
    m_entryInFlight = entry->id;
    m_urlInFlight = UploadRequestUrl(m_settings.account, entry->observation);
    QNetworkRequest request(m_urlInFlight);
    request.setTransferTimeout(static_cast<int>(m_settings.timings.requestTimeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("SkyrillWiFi"));
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &Uploader::Finished);
}

void Uploader::Finished()
{
    const UploadReply reply = ReplyOf(*m_reply);
    m_reply = nullptr; // deleted by the manager once this returns
    const long long entryId = *std::exchange(m_entryInFlight, std::nullopt);
    Judge(entryId, JudgeReply(m_settings.account.target, reply));
    Q_EMIT StatusChanged(m_settings.account.target);
    Wake();
}

void Uploader::Judge(long long entryId, const UploadVerdict& verdict)
{
    const UploadTarget target = m_settings.account.target;
    const QDateTime now = m_settings.clock();
    const QString reason = MaskSecrets(verdict.reason, m_settings.account.Secrets());
    try {
        switch (verdict.outcome) {
        case UploadOutcome::Accepted:
            m_outbox->Accepted(target, entryId, now.toSecsSinceEpoch());
            m_schedule.Succeeded(now);
            return;
        case UploadOutcome::Rejected:
            m_outbox->Status().RecordFailure(target, now.toSecsSinceEpoch(), reason);
            m_outbox->Status().SetBlock(target, UploadBlock::Rejected, reason);
            m_stopped = true;
            qCWarning(UploadLog).noquote() << UploadTargetName(target) << "stopped:" << reason;
            return;
        case UploadOutcome::Failed:
            m_outbox->Status().RecordFailure(target, now.toSecsSinceEpoch(), reason);
            m_schedule.Failed(now);
            qCWarning(UploadLog).noquote() << UploadTargetName(target) << "upload failed:" << reason << "-"
                                           << MaskedUrl(m_urlInFlight, m_settings.account.Secrets());
            return;
        }
    } catch (const DatabaseError& error) {
        DatabaseFailed(error.Text());
    }
}

// The database is busy or broken: nothing is lost (the observation stays
// queued or is sent again); try again after the usual wait.
void Uploader::DatabaseFailed(const QString& text)
{
    qCWarning(UploadLog).noquote() << UploadTargetName(m_settings.account.target) << "outbox:" << text;
    m_schedule.Failed(m_settings.clock());
    if (m_timer)
        m_timer->start(m_schedule.WaitFrom(m_settings.clock()));
}
