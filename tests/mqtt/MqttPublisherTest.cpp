#include "MosquittoBroker.h"
#include "MqttSubscriber.h"
#include "MqttTestSupport.h"

#include "mqtt/ReadingPayload.h"
#include "mqtt/BoundedQueue.h"
#include "mqtt/MqttSettings.h"
#include "station/OleDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

using namespace std::chrono_literals;

const QByteArray kAvailability = QByteArray(kBaseTopic) + "/availability";
const QByteArray kState = QByteArray(kBaseTopic) + "/state";
const QByteArray kHistory = QByteArray(kBaseTopic) + "/history";

QJsonObject Json(const QByteArray& payload)
{
    return QJsonDocument::fromJson(payload).object();
}

bool Said(const std::vector<ReceivedMessage>& messages, const QByteArray& topic, const QByteArray& payload)
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](const ReceivedMessage& m) { return m.topic == topic && m.payload == payload; });
}

std::size_t CountUnder(const std::vector<ReceivedMessage>& messages, const QByteArray& prefix)
{
    return static_cast<std::size_t>(std::count_if(
        messages.begin(), messages.end(), [&](const ReceivedMessage& m) { return m.topic.startsWith(prefix); }));
}

class MqttBroker : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.Start()) << broker.Error().toStdString(); }

    MosquittoBroker broker;
};

} // namespace

TEST(BoundedQueueTest, KeepsTheNewestAndCountsWhatItDropped)
{
    BoundedQueue<int> queue(3);
    for (int i = 0; i < 5; ++i)
        queue.Push(i);
    EXPECT_EQ(queue.Dropped(), 2U);
    EXPECT_EQ(queue.TakeAll(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(queue.Size(), 0U);
}

// The two records of the hour the clocks go back keep their own offsets.
TEST(ReadingPayloadTest, ATimeWithItsOwnOffsetKeepsIt)
{
    const QDateTime summer(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 7200);
    const QDateTime winter(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(TimeWithOffset(summer), QStringLiteral("2024-10-27T02:30:00+02:00"));
    EXPECT_EQ(TimeWithOffset(winter), QStringLiteral("2024-10-27T02:30:00+01:00"));
    const QDateTime west(QDate(2024, 11, 3), QTime(1, 30), Qt::OffsetFromUTC, -5 * 3600);
    EXPECT_EQ(TimeWithOffset(west), QStringLiteral("2024-11-03T01:30:00-05:00"));
}

TEST(MqttSettingsTest, DefaultsAndTheProtectedPassword)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MQTT]\nEnabled=1\nHost= broker.lan \nUser=me\nPassword=sealed\n");
    file.close();

    const MqttSettings read
        = ReadMqttSettings(ini, QStringLiteral("My/Station"), [](const QString& stored) -> std::optional<QString> {
              return stored == QLatin1String("sealed") ? std::optional<QString>(QStringLiteral("open")) : std::nullopt;
          });
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.host, "broker.lan");
    EXPECT_EQ(read.port, 1883);
    EXPECT_FALSE(read.tls);
    EXPECT_EQ(read.password, "open");
    EXPECT_FALSE(read.passwordUnreadable);
    // The console's '/' would split the topic level.
    EXPECT_EQ(read.baseTopic, "skyrill/My_Station");
    EXPECT_TRUE(read.discovery);
    EXPECT_EQ(read.discoveryPrefix, "homeassistant");
    EXPECT_FALSE(read.retain);
    EXPECT_EQ(read.qos, 0);

    const MqttSettings unreadable
        = ReadMqttSettings(ini, QStringLiteral("x"), [](const QString&) { return std::optional<QString>(); });
    EXPECT_TRUE(unreadable.passwordUnreadable);
    EXPECT_TRUE(unreadable.password.isEmpty());
}

// Home Assistant finds one sensor per quantity: retained, so that it finds
// them whenever it starts, each with its unit and classes.
TEST_F(MqttBroker, DiscoveryConfigsAreRetainedOnePerQuantity)
{
    {
        MqttSubscriber first(broker.PlainPort(), {QStringLiteral("homeassistant/#"), QStringLiteral("skyrill/#")});
        ASSERT_TRUE(first.WaitSubscribed());
        MqttPublisher publisher(PublisherOptions(BrokerSettings(broker.PlainPort())));
        publisher.Start();
        ASSERT_TRUE(first.WaitFor([](const auto& m) {
            return CountUnder(m, "homeassistant/") == 21 && Said(m, kAvailability, "online");
        })) << first.Messages().size();
    }

    struct Expected {
        const char* quantity;
        const char* unit;
        const char* deviceClass;
        const char* stateClass;
    };
    const Expected kTable[] = {
        {"InTemp", "°C", "temperature", "measurement"},
        {"InHumi", "%", "humidity", "measurement"},
        {"OutTemp", "°C", "temperature", "measurement"},
        {"OutHumi", "%", "humidity", "measurement"},
        {"RelPressure", "hPa", "atmospheric_pressure", "measurement"},
        {"AbsPressure", "hPa", "atmospheric_pressure", "measurement"},
        {"Wind", "m/s", "wind_speed", "measurement"},
        {"Gust", "m/s", "wind_speed", "measurement"},
        {"WindDirection", "°", nullptr, "measurement"},
        {"DewPoint", "°C", "temperature", "measurement"},
        {"WindChill", "°C", "temperature", "measurement"},
        {"HeatIndex", "°C", "temperature", "measurement"},
        {"RainRate", "mm/h", "precipitation_intensity", "measurement"},
        {"RainDay", "mm", "precipitation", "total_increasing"},
        {"RainWeek", "mm", "precipitation", "total_increasing"},
        {"RainMonth", "mm", "precipitation", "total_increasing"},
        {"RainYear", "mm", "precipitation", "total_increasing"},
        {"RainTotals", "mm", "precipitation", "total_increasing"},
        {"Light", "lx", "illuminance", "measurement"},
        {"UV", nullptr, nullptr, "measurement"},
        {"UVI", nullptr, nullptr, "measurement"},
    };
    // A subscriber that comes later gets every config from the broker's store.
    MqttSubscriber later(broker.PlainPort(), {QStringLiteral("homeassistant/#")});
    ASSERT_TRUE(later.WaitFor([](const auto& m) { return m.size() == 21; }));
    std::map<QByteArray, ReceivedMessage> byTopic;
    for (const ReceivedMessage& message : later.Messages())
        byTopic[message.topic] = message;
    for (const Expected& row : kTable) {
        SCOPED_TRACE(row.quantity);
        const QByteArray topic = "homeassistant/sensor/garden/" + QByteArray(row.quantity) + "/config";
        ASSERT_TRUE(byTopic.contains(topic));
        const ReceivedMessage& message = byTopic[topic];
        EXPECT_TRUE(message.retained);
        const QJsonObject config = Json(message.payload);
        // A key Home Assistant defines nothing for is left out.
        const auto text = [](const char* value) {
            return value ? QJsonValue(QString::fromUtf8(value)) : QJsonValue(QJsonValue::Undefined);
        };
        EXPECT_EQ(config["unit_of_measurement"], text(row.unit));
        EXPECT_EQ(config["device_class"], text(row.deviceClass));
        EXPECT_EQ(config["state_class"], text(row.stateClass));
        EXPECT_EQ(config["state_topic"], QString::fromLatin1(kState));
        EXPECT_EQ(config["availability_topic"], QString::fromLatin1(kAvailability));
        EXPECT_EQ(config["value_template"], QStringLiteral("{{ value_json.%1 }}").arg(QLatin1String(row.quantity)));
        EXPECT_EQ(config["unique_id"], QStringLiteral("skyrill_garden_") + QString::fromLatin1(row.quantity).toLower());
        EXPECT_FALSE(config["name"].toString().isEmpty());
        const QJsonObject device = config["device"].toObject();
        EXPECT_EQ(device["manufacturer"], "Skyrill");
        EXPECT_EQ(device["name"], "Garden");
        EXPECT_EQ(device["model"], "WiFi weather station");
        EXPECT_EQ(device["sw_version"], "1.0.0");
        EXPECT_EQ(device["identifiers"].toArray().first(), "skyrill_garden");
    }
}

TEST_F(MqttBroker, EachStoredRecordGoesToHistoryWithItsOwnTime)
{
    MqttSubscriber subscriber(broker.PlainPort(), {QString::fromLatin1(kHistory)});
    ASSERT_TRUE(subscriber.WaitSubscribed());
    MqttPublisher publisher(PublisherOptions(BrokerSettings(broker.PlainPort())));
    publisher.Start();
    std::vector<StoredRecord> rows(3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].record.SetAllMissing();
        rows[i].record.Time = OleDate::FromQDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 30 + int(i) * 10)));
        rows[i].record.OutHumi = 80 + int(i);
    }
    publisher.OnRecordsCommitted(rows);
    ASSERT_TRUE(publisher.WaitDelivered(15s));
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) { return m.size() == 3; }));
    const std::vector<ReceivedMessage> history = subscriber.On(kHistory);
    for (std::size_t i = 0; i < history.size(); ++i) {
        const QJsonObject json = Json(history[i].payload);
        EXPECT_FALSE(history[i].retained);
        EXPECT_EQ(json["OutHumi"], 80 + int(i));
        EXPECT_TRUE(json["OutTemp"].isNull());
        const QDateTime local(QDate(2026, 12, 31), QTime(23, 30 + int(i) * 10));
        EXPECT_EQ(QDateTime::fromString(json["Time"].toString(), Qt::ISODate), local);
    }
}

// The broker says "offline" for a publisher that dies without a word.
TEST_F(MqttBroker, LastWillSaysOfflineWhenThePublisherIsKilled)
{
    MqttSubscriber subscriber(broker.PlainPort(), {QString::fromLatin1(kAvailability)});
    ASSERT_TRUE(subscriber.WaitSubscribed());
    QProcess child;
    child.start(QStringLiteral(SKYRILL_MQTT_PUBLISHER_CHILD), {QString::number(broker.PlainPort())});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) { return Said(m, kAvailability, "online"); }));
    child.kill(); // SIGKILL: no clean stop
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) { return !m.empty() && m.back().payload == "offline"; }));
}

// A broker that goes away and comes back gets the reading that waited, and
// the status tells what happened in between.
TEST_F(MqttBroker, ReconnectsAfterTheBrokerRestartsAndSendsWhatWaited)
{
    MqttSettings settings = BrokerSettings(broker.PlainPort());
    settings.retain = true; // the subscriber may come back after the publisher
    std::mutex mutex;
    QStringList statuses;
    MqttPublisherOptions options = PublisherOptions(settings);
    options.statusChanged = [&](const MqttStatus& status) {
        const std::lock_guard lock(mutex);
        statuses << MqttStatusText(status);
    };
    MqttPublisher publisher(options);
    publisher.Start();
    ASSERT_TRUE(publisher.WaitSettled(15s));
    ASSERT_EQ(publisher.Status().state, MqttState::Connected);

    broker.Stop();
    const QString refused
        = QStringLiteral("MQTT: cannot connect to 127.0.0.1:%1: connection refused").arg(broker.PlainPort());
    const auto said = [&](const QString& text) {
        const std::lock_guard lock(mutex);
        return statuses.contains(text);
    };
    for (int i = 0; i < 300 && !said(refused); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(said(refused)) << statuses.join(u'\n').toStdString();
    publisher.OnLiveRead(OutdoorTemperature(-3.5F), QDateTime::currentDateTimeUtc());

    ASSERT_TRUE(broker.Start()) << broker.Error().toStdString();
    ASSERT_TRUE(publisher.WaitDelivered(15s));
    EXPECT_TRUE(said(QStringLiteral("MQTT: connected to 127.0.0.1")));
    MqttSubscriber subscriber(broker.PlainPort(), {QString::fromLatin1(kState)});
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) { return !m.empty(); }));
    EXPECT_EQ(Json(subscriber.On(kState).front().payload)["OutTemp"], -3.5);
}

TEST_F(MqttBroker, NothingIsPublishedWhenDisabled)
{
    MqttSubscriber subscriber(broker.PlainPort(), {QStringLiteral("#")});
    ASSERT_TRUE(subscriber.WaitSubscribed());
    MqttSettings off = BrokerSettings(broker.PlainPort());
    off.enabled = false;
    MqttPublisher disabled(PublisherOptions(off));
    disabled.Start();
    disabled.OnLiveRead(OutdoorTemperature(1.0F), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(disabled.Status().state, MqttState::Off);

    // An enabled one after it: the subscriber sees its state and nothing of the first.
    MqttSettings on = BrokerSettings(broker.PlainPort());
    on.discovery = false;
    MqttPublisher enabled(PublisherOptions(on));
    enabled.Start();
    ASSERT_TRUE(enabled.WaitSettled(15s));
    enabled.OnLiveRead(OutdoorTemperature(2.0F), QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(enabled.WaitDelivered(15s));
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) { return CountUnder(m, kState) == 1; }));
    const std::vector<ReceivedMessage> states = subscriber.On(kState);
    ASSERT_EQ(states.size(), 1U);
    EXPECT_EQ(Json(states.front().payload)["OutTemp"], 2.0);
}

namespace {

QStringList g_logged;
std::mutex g_logMutex;

void KeepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const std::lock_guard lock(g_logMutex);
    g_logged << text;
}

} // namespace

// The right login connects; a wrong one is reported and stops the publisher;
// neither password shows in the log.
TEST_F(MqttBroker, LoginIsCheckedAndAWrongPasswordReported)
{
    struct Case {
        const char* password;
        MqttState state;
    };
    const QtMessageHandler previous = qInstallMessageHandler(&KeepLog);
    for (const Case& login :
         {Case{MosquittoBroker::kPassword, MqttState::Connected}, Case{"not-the-password", MqttState::Refused}}) {
        SCOPED_TRACE(login.password);
        MqttSettings settings = BrokerSettings(broker.PasswordPort());
        settings.user = QString::fromLatin1(MosquittoBroker::kUser);
        settings.password = QString::fromLatin1(login.password);
        MqttPublisher publisher(PublisherOptions(settings));
        publisher.Start();
        ASSERT_TRUE(publisher.WaitSettled(15s));
        const MqttStatus status = publisher.Status();
        EXPECT_EQ(status.state, login.state) << MqttStatusText(status).toStdString();
        if (login.state == MqttState::Refused) {
            EXPECT_TRUE(MqttStatusText(status).contains(QLatin1String("refused")))
                << MqttStatusText(status).toStdString();
        }
    }
    qInstallMessageHandler(previous);
    const std::lock_guard lock(g_logMutex);
    EXPECT_FALSE(g_logged.isEmpty());
    for (const QString& line : g_logged) {
        EXPECT_FALSE(line.contains(QLatin1String(MosquittoBroker::kPassword))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("not-the-password"))) << line.toStdString();
    }
}

// With TLS the broker's certificate must come from the given authority and
// name the host connected to.
TEST_F(MqttBroker, TlsChecksTheBrokersCertificate)
{
    struct Case {
        const char* name;
        QString host;
        QString caFile;
        MqttState state;
    };
    const Case cases[] = {
        {"signed by the authority", QStringLiteral("localhost"), broker.CaFile(), MqttState::Connected},
        {"another authority", QStringLiteral("localhost"), broker.OtherCaFile(), MqttState::CannotConnect},
    };
    for (const Case& tls : cases) {
        SCOPED_TRACE(tls.name);
        MqttSettings settings = BrokerSettings(broker.TlsPort());
        settings.host = tls.host;
        settings.tls = true;
        settings.caFile = tls.caFile;
        MqttPublisher publisher(PublisherOptions(settings));
        publisher.Start();
        ASSERT_TRUE(publisher.WaitSettled(15s));
        const MqttStatus status = publisher.Status();
        EXPECT_EQ(status.state, tls.state) << MqttStatusText(status).toStdString();
        if (tls.state == MqttState::CannotConnect) {
            EXPECT_TRUE(status.reason.contains(QLatin1String("certificate verify failed")))
                << status.reason.toStdString();
        }
    }
}
