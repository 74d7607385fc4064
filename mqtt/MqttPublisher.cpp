#include "mqtt/MqttPublisher.h"

#include "mqtt/MqttClient.h"
#include "mqtt/MqttTopics.h"
#include "mqtt/MqttLog.h"
#include "mqtt/ReadingPayload.h"
#include "store/LocalTimeOffsets.h"

#include "settings/ChosenStation.h"
#include "station/OleDate.h"
#include "station/StationData.h"

#include <QDebug>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace {

// A stored record's time with the UTC offset the download gave it.
QDateTime RecordTime(const WeatherRecord& stored)
{
    const WeatherRecord record = WithKnownOffset(stored);
    return QDateTime::fromSecsSinceEpoch(UtcSecondsOf(record.Time, record.UtcOffset), Qt::OffsetFromUTC,
                                         record.UtcOffset * 60);
}

// How long the loop waits for the network before it looks at the queues
// again: the most a reading waits before it is sent.
constexpr int kLoopMilliseconds = 100;
// What a clean stop gives the broker to acknowledge "offline".
constexpr auto kGoodbyeTimeout = std::chrono::seconds(2);

QString ClientId(const QString& consoleName)
{
    // Unique per run, so the window and the service of one station never
    // take each other's connection.
    return QStringLiteral("skyrill-%1-%2")
        .arg(TopicLevel(consoleName).left(32))
        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

} // namespace

MqttPublisherOptions ReadPublisherOptions(const QString& mainIniPath, const RevealPassword& reveal)
{
    MqttPublisherOptions options;
    options.device = StationDevice(ChosenStation::Read(mainIniPath));
    options.settings = ReadMqttSettings(mainIniPath, options.device.consoleName, reveal);
    return options;
}

std::shared_ptr<MqttPublisher> MqttPublisher::StartFromSettings(const QString& mainIniPath,
                                                                const RevealPassword& reveal,
                                                                std::function<void(const MqttStatus&)> statusChanged)
{
    MqttPublisherOptions options = ReadPublisherOptions(mainIniPath, reveal);
    options.statusChanged = std::move(statusChanged);
    auto publisher = std::make_shared<MqttPublisher>(std::move(options));
    publisher->Start();
    return publisher;
}

MqttPublisher::MqttPublisher(MqttPublisherOptions options)
    : m_options(std::move(options))
    , m_retry(m_options.firstRetry)
{
    m_status.host = m_options.settings.host;
    m_status.port = m_options.settings.port;
}

MqttPublisher::~MqttPublisher()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void MqttPublisher::Start()
{
    const MqttSettings& settings = m_options.settings;
    if (!settings.enabled || settings.host.isEmpty() || m_thread.joinable())
        return;
    SetStatus(MqttState::Connecting);
    m_running = true;
    m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void MqttPublisher::OnLiveRead(const StationData& station, const QDateTime& readAtUtc)
{
    if (!m_running)
        return;
    CountQueued(1);
    m_states.Push({station.Current, readAtUtc});
    m_changed.notify_all();
}

void MqttPublisher::OnRecordsCommitted(std::span<const StoredRecord> rows)
{
    if (!m_running || rows.empty())
        return;
    CountQueued(rows.size());
    for (const StoredRecord& row : rows)
        m_history.Push(row.record);
    m_changed.notify_all();
}

void MqttPublisher::CountQueued(std::size_t count)
{
    // Counted before the reading is queued, so that it can never be
    // delivered before it is counted.
    const std::lock_guard lock(m_mutex);
    m_queued += count;
}

MqttStatus MqttPublisher::Status() const
{
    const std::lock_guard lock(m_mutex);
    MqttStatus status = m_status;
    status.dropped = m_states.Dropped();
    return status;
}

bool MqttPublisher::WaitDelivered(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout,
                              [this] { return m_delivered + m_states.Dropped() + m_history.Dropped() >= m_queued; });
}

bool MqttPublisher::WaitSettled(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(
        lock, timeout, [this] { return m_status.state != MqttState::Off && m_status.state != MqttState::Connecting; });
}

void MqttPublisher::SetStatus(MqttState state, const QString& reason)
{
    MqttStatus status;
    {
        const std::lock_guard lock(m_mutex);
        m_status.state = state;
        m_status.reason = reason;
        status = m_status;
    }
    status.dropped = m_states.Dropped();
    m_changed.notify_all();
    qCInfo(MqttLog).noquote() << MqttStatusText(status);
    if (m_options.statusChanged)
        m_options.statusChanged(status);
}

void MqttPublisher::Run(const std::stop_token& stop)
{
    const MqttSettings& settings = m_options.settings;
    MqttClient client(ClientId(m_options.device.consoleName),
                      {[this, &client](int code) { Connected(client, code); },
                       [this](int messageId) {
                           if (m_awaitingAck.erase(messageId) == 0)
                               return;
                           {
                               const std::lock_guard lock(m_mutex);
                               ++m_delivered;
                           }
                           m_changed.notify_all();
                       }});
    if (settings.passwordUnreadable) {
        m_running = false;
        SetStatus(MqttState::Refused, QStringLiteral("the stored password cannot be opened; enter it again"));
        return;
    }
    QString problem = client.Configure(settings);
    if (problem.isEmpty() && m_options.ownsAvailability)
        problem = client.SetLastWill(settings);
    if (!problem.isEmpty()) {
        m_running = false;
        SetStatus(MqttState::CannotConnect, problem);
        return;
    }
    while (!stop.stop_requested()) {
        if (const int rc = client.Connect(settings.host, settings.port); rc != 0)
            SetStatus(MqttState::CannotConnect, client.ErrorText(rc));
        else
            Session(client, stop);
        if (m_refused) {
            // Nothing more is sent until a new publisher has new settings.
            m_running = false;
            return;
        }
        if (!WaitToRetry(stop, m_retry))
            return;
        m_retry = std::min(m_retry * 2, m_options.longestRetry);
    }
}

void MqttPublisher::Session(MqttClient& client, const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        const int rc = client.Loop(kLoopMilliseconds);
        if (m_refused)
            return;
        if (rc != 0) {
            m_connected = false;
            SetStatus(MqttState::CannotConnect, client.ErrorText(rc));
            return;
        }
        if (m_connected)
            HandOver(client);
    }
    if (m_connected)
        SayGoodbye(client);
}

void MqttPublisher::Connected(MqttClient& client, int connackCode)
{
    if (connackCode != 0) {
        m_refused = MqttClient::RefusesLogin(connackCode);
        SetStatus(m_refused ? MqttState::Refused : MqttState::CannotConnect, MqttClient::RefusalText(connackCode));
        return;
    }
    m_connected = true;
    m_retry = m_options.firstRetry;
    const MqttSettings& settings = m_options.settings;
    // Counted like the readings, so that WaitDelivered also means the broker
    // has every discovery config.
    std::vector<MqttMessage> announcements;
    if (m_options.ownsAvailability)
        announcements.push_back({settings.AvailabilityTopic().toUtf8(), "online", 1, true});
    if (settings.discovery)
        for (MqttMessage& config : DiscoveryMessages(settings, m_options.device))
            announcements.push_back(std::move(config));
    CountQueued(announcements.size());
    for (const MqttMessage& message : announcements)
        Publish(client, message);
    SetStatus(MqttState::Connected);
}

void MqttPublisher::HandOver(MqttClient& client)
{
    for (const PendingReading& pending : m_states.TakeAll())
        Publish(client, StateMessage(pending));
    for (const WeatherRecord& record : m_history.TakeAll())
        Publish(client, HistoryMessage(record));
}

MqttMessage MqttPublisher::StateMessage(const PendingReading& pending) const
{
    const MqttSettings& settings = m_options.settings;
    return {settings.StateTopic().toUtf8(), ReadingPayload(pending.reading, pending.when), settings.qos,
            settings.retain};
}

MqttMessage MqttPublisher::HistoryMessage(const WeatherRecord& record) const
{
    const MqttSettings& settings = m_options.settings;
    // History is an archive: never retained, or a new subscriber would get one old record.
    return {settings.HistoryTopic().toUtf8(), ReadingPayload(record, RecordTime(record)), settings.qos, false};
}

void MqttPublisher::Publish(MqttClient& client, const MqttMessage& message)
{
    int messageId = 0;
    const int rc = client.Publish(message, &messageId);
    if (rc == 0 && message.qos > 0) {
        // The library keeps it and sends it again after a reconnection until
        // the broker acknowledges it.
        m_awaitingAck.insert(messageId);
        return;
    }
    if (rc != 0)
        qCWarning(MqttLog).noquote() << "MQTT: a message to" << message.topic
                                     << "was not sent:" << client.ErrorText(rc);
    {
        const std::lock_guard lock(m_mutex);
        ++m_delivered;
    }
    m_changed.notify_all();
}

void MqttPublisher::SayGoodbye(MqttClient& client)
{
    int goodbyeId = 0;
    m_awaitingAck.clear();
    if (m_options.ownsAvailability
        && client.Publish({m_options.settings.AvailabilityTopic().toUtf8(), "offline", 1, true}, &goodbyeId) == 0) {
        m_awaitingAck.insert(goodbyeId);
        const auto deadline = std::chrono::steady_clock::now() + kGoodbyeTimeout;
        while (m_awaitingAck.contains(goodbyeId) && std::chrono::steady_clock::now() < deadline)
            if (client.Loop(kLoopMilliseconds) != 0)
                break;
    }
    client.Disconnect();
}

bool MqttPublisher::WaitToRetry(const std::stop_token& stop, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    // Readings arriving meanwhile wake the wait too; only the stop ends it early.
    m_changed.wait_for(lock, stop, wait, [] { return false; });
    return !stop.stop_requested();
}
