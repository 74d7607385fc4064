#pragma once

#include "upload/PostgresArchive.h"
#include "upload/PostgresSettings.h"
#include "upload/UploadTarget.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class MirrorProgress;
class MirrorQueue;
class PostgresConnection;
class UploadStore;

// The shared archive's number in the status table: never renumbered.
inline constexpr int kSharedArchiveService = static_cast<int>(UploadTarget::SharedArchive);

// How fast the mirror sends and how it backs off.
struct PostgresMirrorPace {
    int batchRows = 50000;
    // Between two batches while rows wait: the catch-up's bound on the rate.
    std::chrono::milliseconds batchSpacing{20};
    // After a failure the next attempt waits firstRetry, twice as long after
    // each further one, never longer than lastRetry.
    std::chrono::milliseconds firstRetry{std::chrono::seconds(15)};
    std::chrono::milliseconds lastRetry{std::chrono::minutes(30)};
};

// Who hears of the mirror's work; each may be left empty.
struct PostgresMirrorListeners {
    // Set after each step: what the catch-up has sent, what still waits.
    std::shared_ptr<MirrorProgress> progress;
    // The server has committed a batch that the queue still holds, the one
    // moment a crash sends a batch again: a test stops a mirror here.
    std::function<void()> serverCommitted;
};

// Sends the history database's mirror queue to the shared archive, one batch
// per step, on the thread that calls it. A batch leaves the queue only after
// the server committed it; the server keeps no row twice, so a batch sent
// again after a crash stores nothing new. Failures go into the status table
// as one line each; a refused login or a newer archive blocks it until the
// settings change.
class PostgresMirror {
public:
    enum class Outcome { Off, Idle, Sent, Failed, Blocked };

    using ReadSettings = std::function<PostgresSettings()>;
    PostgresMirror(const QString& databasePath, ReadSettings readSettings, ArchiveStation station,
                   PostgresMirrorPace pace, PostgresMirrorListeners listeners = {});
    ~PostgresMirror();
    PostgresMirror(const PostgresMirror&) = delete;
    PostgresMirror& operator=(const PostgresMirror&) = delete;

    // Reads the settings, and sends the oldest batch when the mirror is on.
    Outcome Step();
    // How long to wait after that outcome before the next step (a new
    // download wakes an idle mirror sooner).
    std::chrono::milliseconds WaitAfter(Outcome outcome) const;
    // Rows still waiting.
    long long Waiting();

private:
    Outcome SendBatch(const PostgresSettings& settings);
    Outcome Failed(const PostgresSettings& settings, const class PostgresError& error);
    // Counts the queue anew for the progress; `sent` more rows have left it.
    void TellProgress(long long sent);

    ReadSettings m_readSettings;
    ArchiveStation m_station;
    PostgresMirrorPace m_pace;
    PostgresMirrorListeners m_listeners;
    long long m_sentSinceEmpty = 0;
    std::unique_ptr<MirrorQueue> m_queue;
    std::unique_ptr<UploadStore> m_status;
    std::unique_ptr<PostgresConnection> m_connection;
    std::optional<PostgresSettings> m_blockedSettings;
    long long m_failuresInARow = 0;
};
