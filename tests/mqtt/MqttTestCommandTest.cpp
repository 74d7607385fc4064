#include "MosquittoBroker.h"
#include "ItemKeys.h"
#include "MqttSubscriber.h"

#include "settings/PasswordVault.h"
#include "tools/cli/CliCommand.h"
#include "tools/simulator/ConsoleSimulator.h"

#include "../tools/cli/CommandRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using enum ItemCode;

} // namespace

// What a user runs before trusting it: connects with the folder's settings,
// announces the sensors and publishes one live read of the console, whose
// values are the console's (a missing one null).
TEST(MqttTestCommand, PublishesDiscoveryAndTheConsolesLiveRead)
{
    MosquittoBroker broker;
    ASSERT_TRUE(broker.Start()) << broker.Error().toStdString();
    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    ASSERT_TRUE(console.Start());
    console.Modify([](ConsoleState& state) { state.Current.SetMissing(OutTemp); });

    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("Main.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DEV]\nDEV=Roof\n[MQTT]\nEnabled=1\nHost=127.0.0.1\nPort=%1\n")
                  .arg(broker.PlainPort())
                  .toUtf8());
    ini.close();

    MqttSubscriber subscriber(broker.PlainPort(), {QStringLiteral("homeassistant/#"), QStringLiteral("skyrill/#")});
    ASSERT_TRUE(subscriber.WaitSubscribed());
    const CommandRun run = RunCommand(
        &RunMqttTest, {"--data-dir", folder.path(), "--console", "127.0.0.1:" + QString::number(console.TcpPort())});
    ASSERT_EQ(run.exitCode, kExitOk) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("MQTT: connected to 127.0.0.1\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("published 21 discovery configs")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("published one state to skyrill/Roof/state")) << run.out.toStdString();

    ASSERT_TRUE(subscriber.WaitFor([](const auto& messages) {
        return std::count_if(messages.begin(), messages.end(),
                             [](const ReceivedMessage& m) { return m.topic.startsWith("homeassistant/sensor/roof/"); })
            == 21
            && std::any_of(messages.begin(), messages.end(),
                           [](const ReceivedMessage& m) { return m.topic == "skyrill/Roof/state"; });
    }));
    const std::vector<ReceivedMessage> states = subscriber.On("skyrill/Roof/state");
    ASSERT_EQ(states.size(), 1U);
    const QJsonObject state = QJsonDocument::fromJson(states.front().payload).object();
    const ConsoleState expected = console.Snapshot();
    for (const auto& [key, item] : kItemOfKey) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(state.contains(key));
        if (item == OutTemp) {
            EXPECT_TRUE(state[key].isNull());
            continue;
        }
        const std::optional<double> value = expected.Current.Value(item);
        ASSERT_TRUE(value);
        EXPECT_NEAR(state[key].toDouble(-1e9), *value, 1e-3);
    }
    const QDateTime time = QDateTime::fromString(state["Time"].toString(), Qt::ISODate);
    EXPECT_TRUE(time.isValid()) << state["Time"].toString().toStdString();
    EXPECT_LT(std::abs(time.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("[+-]\\d\\d:\\d\\d$")).match(state["Time"].toString()).hasMatch());
    // A test run does not speak for the station's availability.
    EXPECT_TRUE(subscriber.On("skyrill/Roof/availability").empty());
}

// A password the window stored protected opens with the folder's key, as the window opens it.
TEST(MqttTestCommand, LogsInWithAPasswordTheWindowProtected)
{
    MosquittoBroker broker;
    ASSERT_TRUE(broker.Start()) << broker.Error().toStdString();
    QTemporaryDir folder;
    const PasswordVault vault(folder.filePath(QStringLiteral("upload-passwords.key")));
    const std::optional<QString> sealed = vault.Protect(QString::fromLatin1(MosquittoBroker::kPassword));
    ASSERT_TRUE(sealed);
    QFile ini(folder.filePath(QStringLiteral("Main.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[MQTT]\nEnabled=1\nHost=127.0.0.1\nPort=%1\nUser=%2\nPassword=%3\n")
                  .arg(broker.PasswordPort())
                  .arg(QString::fromLatin1(MosquittoBroker::kUser), *sealed)
                  .toUtf8());
    ini.close();

    const CommandRun run = RunCommand(&RunMqttTest, {"--data-dir", folder.path()});
    EXPECT_TRUE(run.out.contains("MQTT: connected to 127.0.0.1\n")) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QLatin1String(MosquittoBroker::kPassword)));
}
