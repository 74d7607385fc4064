#pragma once

#include "upload/SendSchedule.h"
#include "upload/UploadAccount.h"
#include "upload/UploadClock.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadRequest.h"
#include "upload/UploadTimings.h"

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

class QTimer;
class UploadSender;
class UploadStore;
struct UploadReply;
struct UploadVerdict;

struct UploaderSettings {
    UploadAccount account; // complete (UploadAccount::Incomplete() is empty)
    QString databasePath;
    UploadTimings timings;
    UploadClock clock = &SystemUtcNow;
};

// Sends one service's outbox, one request at a time, on the thread it was
// moved to (see UploaderThread), with a database connection of its own: the
// target's description encodes each observation, a sender of its transport
// sends it and the description reads the reply.
// A service that takes a backlog (the account's maxBacklog above zero) gets
// in each cycle the newest waiting observation first, then the others in time
// order; what is older than the backlog before the newest is dropped and
// counted. What waits at the start is sent in time order. The others
// get the newest, the older ones superseded. A success removes
// the observation; a refused ID or password stops the uploader until the
// settings are saved (the stop is stored, so a restart keeps it); any other
// failure retries after a growing wait.
//
// Sending a backlog, each acceptance costs one write to the service's
// acceptance log; the accepted observations leave the outbox in one
// transaction per batch read. The success is written to the status table at
// most once a second and whenever the uploader falls idle or fails.
class Uploader : public QObject {
    Q_OBJECT

public:
    // Backlog observations read from the outbox at a time.
    static constexpr int kBacklogBatch = 64;

    explicit Uploader(UploaderSettings settings, QObject* parent = nullptr);
    ~Uploader() override;

    // Opens the database and sends what waits. Runs on the uploader's thread.
    void Start();
    // Sends the next observation unless a request is out or the schedule holds back.
    void Wake();
    // New observations were committed to the outbox: read it again before the next send.
    void Refresh();

Q_SIGNALS:
    // The stored status of the service changed (success, failure, stop).
    void StatusChanged(UploadTarget target);

private:
    bool OpenOutbox();
    std::optional<OutboxEntry> NextEntry();
    // The newest waiting observation, if its service takes one that old.
    std::optional<OutboxEntry> FreshNewest();
    void SendNext();
    void Finished(const UploadReply& reply);
    void Judge(const OutboxEntry& entry, const UploadVerdict& verdict);
    void Succeeded(const OutboxEntry& entry, const QDateTime& now);
    void Failed(const UploadVerdict& verdict, const QDateTime& now);
    void FlushSuccess();
    void DatabaseFailed(const QString& text);

    UploaderSettings m_settings;
    SendSchedule m_schedule;
    bool m_stopped = false;
    std::unique_ptr<UploadStore> m_store;
    std::unique_ptr<UploadOutbox> m_outbox;
    // The next observations of a backlog, read from the outbox in batches.
    std::deque<OutboxEntry> m_upcoming;
    // The newest observation's time that the backlog reaches (what waited
    // at the start, then each one sent ahead of it), and whether the one in
    // flight is sent ahead: a newer one goes first again.
    qint64 m_newestSent = 0;
    bool m_sendingNewest = false;
    // A success not yet in the status table, and when the table was last written.
    QDateTime m_unrecordedSuccess;
    QDateTime m_lastSuccessWrite;
    QTimer* m_timer = nullptr;
    std::optional<OutboxEntry> m_entryInFlight;
    UploadRequest m_requestInFlight;
    // Made for the target's transport on the first send; last, destroyed first,
    // while everything its answers could reach still exists.
    std::unique_ptr<UploadSender> m_sender;
};
