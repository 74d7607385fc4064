#pragma once

#include "upload/SendSchedule.h"
#include "upload/UploadAccount.h"
#include "upload/UploadClock.h"
#include "upload/UploadTimings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class SqliteConnection;
class UploadOutbox;
struct UploadVerdict;

struct UploaderSettings {
    UploadAccount account; // complete (UploadAccount::Incomplete() is empty)
    QString databasePath;
    UploadTimings timings;
    UploadClock clock = &SystemUtcNow;
};

// Sends one service's outbox, one request at a time, on the thread it was
// moved to (see UploaderThread), with a database connection of its own.
// Weather Underground and the custom server get every waiting observation in
// time order; Weathercloud and WeatherBug the newest, the older ones
// superseded. A success removes the observation; a refused ID or password
// stops the uploader (and, stored, every later one of this account) until the
// settings are saved; any other failure retries after a growing wait.
class Uploader : public QObject {
    Q_OBJECT

public:
    explicit Uploader(UploaderSettings settings, QObject* parent = nullptr);
    ~Uploader() override;

    // Opens the database and sends what waits. Runs on the uploader's thread.
    void Start();
    // New observations may wait: send unless a request is out or the schedule holds back.
    void Wake();

Q_SIGNALS:
    // The stored status of the service changed (success, failure, stop).
    void StatusChanged(UploadTarget target);

private:
    void SendNext();
    void Finished();
    void Judge(long long entryId, const UploadVerdict& verdict);
    void DatabaseFailed(const QString& text);

    UploaderSettings m_settings;
    SendSchedule m_schedule;
    bool m_stopped = false;
    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<UploadOutbox> m_outbox;
    QTimer* m_timer = nullptr;
    QNetworkReply* m_reply = nullptr;
    std::optional<long long> m_entryInFlight;
    QUrl m_urlInFlight;
    // Last: destroyed first, while everything its replies could reach still exists.
    std::unique_ptr<QNetworkAccessManager> m_network;
};
