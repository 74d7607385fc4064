#pragma once

#include "mqtt/HomeAssistantDiscovery.h"
#include "mqtt/BoundedQueue.h"
#include "mqtt/MqttSettings.h"
#include "mqtt/MqttStatus.h"

#include "store/ReadingSink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_set>

class MqttClient;

struct MqttPublisherOptions {
    MqttSettings settings;
    DiscoveryDevice device;
    // Whether this publisher speaks for the station's availability (the last
    // will, "online", "offline"). A one-off test run does not: it must not
    // mark offline a station a running window publishes.
    bool ownsAvailability = true;
    // Each change of the broker state, on the publisher's thread.
    std::function<void(const MqttStatus&)> statusChanged;
    // The wait before the first reconnection; it doubles up to the longest.
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
};

// The options a program's publisher takes from its data folder's Main.ini:
// the [MQTT] settings, and the chosen console as the device.
MqttPublisherOptions ReadPublisherOptions(const QString& mainIniPath, const RevealPassword& reveal);

// Publishes each live read to <BaseTopic>/state and each stored record to
// <BaseTopic>/history, announces the quantities to Home Assistant and keeps
// <BaseTopic>/availability. Its own thread connects in the background, again
// after a growing wait when the broker is away, and stops for good when the
// broker refuses the login (a new publisher is made when the settings are
// saved). The readings wait in bounded queues the thread empties, so the
// polling worker never waits for the network. Destruction says "offline" to a
// connected broker, disconnects and joins the thread.
class MqttPublisher final : public ReadingSink {
public:
    // The newest state messages kept while the broker is away.
    static constexpr std::size_t kStateBacklog = 1000;
    // History messages: a download of the console's whole memory, several times over.
    static constexpr std::size_t kHistoryBacklog = 50000;

    explicit MqttPublisher(MqttPublisherOptions options);
    // What a program adds to its ReadingSinks: the publisher of its data
    // folder's settings, started (it does nothing while Enabled is not 1).
    static std::shared_ptr<MqttPublisher> StartFromSettings(const QString& mainIniPath, const RevealPassword& reveal,
                                                            std::function<void(const MqttStatus&)> statusChanged);
    ~MqttPublisher() override;
    MqttPublisher(const MqttPublisher&) = delete;
    MqttPublisher& operator=(const MqttPublisher&) = delete;

    // Does nothing unless Enabled is 1 and a Host is given.
    void Start();

    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;
    void OnRecordsCommitted(std::span<const StoredRecord> rows) override;

    MqttStatus Status() const;
    // True once every message so far (readings, and the discovery configs and
    // "online" of each connection) has reached the broker (QoS 1 acknowledged,
    // QoS 0 written) or was dropped; false after the timeout.
    bool WaitDelivered(std::chrono::milliseconds timeout) const;
    // True once the state is no longer Off or Connecting; false after the timeout.
    bool WaitSettled(std::chrono::milliseconds timeout) const;

private:
    // A live read as it waits: its payload is made on the publisher's thread,
    // so that the polling worker only copies the readings.
    struct PendingReading {
        WeatherRecord reading;
        QDateTime when;
    };

    void Run(const std::stop_token& stop);
    void Session(MqttClient& client, const std::stop_token& stop);
    void Connected(MqttClient& client, int connackCode);
    void HandOver(MqttClient& client);
    void Publish(MqttClient& client, const MqttMessage& message);
    MqttMessage StateMessage(const PendingReading& pending) const;
    MqttMessage HistoryMessage(const WeatherRecord& record) const;
    void SayGoodbye(MqttClient& client);
    bool WaitToRetry(const std::stop_token& stop, std::chrono::milliseconds wait);
    void SetStatus(MqttState state, const QString& reason = {});
    void CountQueued(std::size_t count);

    const MqttPublisherOptions m_options;
    BoundedQueue<PendingReading> m_states{kStateBacklog};
    BoundedQueue<WeatherRecord> m_history{kHistoryBacklog};

    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_changed;
    MqttStatus m_status;
    std::uint64_t m_queued = 0;    // readings queued, announcements made
    std::uint64_t m_delivered = 0; // of them, given up (dropped) or delivered
    // Only the thread touches these.
    bool m_connected = false;
    bool m_refused = false;
    std::chrono::milliseconds m_retry;
    std::unordered_set<int> m_awaitingAck; // message ids of QoS 1 readings the broker has not acknowledged

    std::atomic<bool> m_running{false}; // readings are queued only while a thread will send them
    std::jthread m_thread;
};
