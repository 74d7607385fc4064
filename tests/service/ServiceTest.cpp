#include "ClosedPort.h"
#include "FakeWeatherService.h"
#include "HoldingService.h"
#include "ScriptedBoxes.h"
#include "ServiceRun.h"
#include "UploadTestSupport.h"

#include "link/Frames.h"
#include "settings/MainIni.h"
#include "settings/PasswordVault.h"
#include "settings/PrivateProfile.h"
#include "store/CBrelvaneDoc.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/HistoryConsole.h"
#include "tools/cli/CliCommand.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/HistoryLayout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QDateTime kFirstRecordTime(QDate(2024, 6, 1), QTime(0, 0));
constexpr int kRecordSeconds = 300; // the layout's 5-minute interval

class ServiceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString DataDir() const { return m_folder.filePath(QStringLiteral("data")); }
    QString SettingsPath() const { return QDir(DataDir()).filePath(QStringLiteral("Main.ini")); }

    // The periods of the window shortened a hundredfold: a live read every
    // 0.3 s, a download every 0.6 s.
    StationServiceEnvironment Environment(quint16 consolePort, quint16 discoveryPort) const
    {
        StationServiceEnvironment environment;
        environment.link = LinkOptions{consolePort, 1000ms, 1000ms};
        environment.discovery = DiscoveryOptions{discoveryPort, 0, 10ms};
        environment.polling = PollingOptions{10ms, 5ms};
        environment.uploadTimings = ImmediateTimings();
        environment.consoleSearchTime = 100ms;
        environment.keyFilePath = m_folder.filePath(QStringLiteral("upload-passwords.key"));
        environment.loopbackOnly = true; // nothing goes beyond loopback
        return environment;
    }
    StationServiceEnvironment Environment() const
    {
        return Environment(m_console.TcpPort(), m_console.DiscoveryPort());
    }

    ServiceOptions Options(quint16 consolePort) const
    {
        ServiceOptions options;
        options.dataDir = DataDir();
        options.console = ConsoleAddress{QStringLiteral("127.0.0.1"), consolePort};
        return options;
    }
    ServiceOptions Options() const { return Options(m_console.TcpPort()); }

    // Auto Upload to the custom server, played by the fake service.
    void SendTo(const FakeWeatherService& service, const QString& stationId) const
    {
        QDir().mkpath(DataDir());
        const std::map<QString, QString> keys{
            {QStringLiteral("Server"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("ServerPort"), QString::number(service.Port())},
            {QStringLiteral("ServerType"), QStringLiteral("2")},
            {QStringLiteral("StationID"), stationId},
            {QStringLiteral("Password"), QStringLiteral("pw")},
            {QStringLiteral("Num"), QStringLiteral("42")},
            {QStringLiteral("Autosend"), QStringLiteral("1")},
        };
        PrivateProfile::WriteString(SettingsPath(), QStringLiteral("Up"), QStringLiteral("Type"), QStringLiteral("0"));
        for (const auto& [key, value] : keys)
            PrivateProfile::WriteString(SettingsPath(), QStringLiteral("Custom"), key, value);
    }

    long long StoredRecords()
    {
        if (!QFile::exists(QDir(DataDir()).filePath(QLatin1StringView(DatabaseNames::kDatabaseFileName))))
            return 0;
        CRecordStore store(m_boxes);
        if (store.Open(QDir(DataDir()).filePath(QLatin1StringView(DatabaseNames::kDatabaseFileName))) != 0)
            return -1;
        return store.CountRange(-1e9, 1e9).value_or(-1);
    }

    void LayOutPages(int newestPage)
    {
        m_layout.newestPage = newestPage;
        m_layout.firstRecordTime = kFirstRecordTime;
        m_console.LayOutHistory(m_layout);
    }
    // The console records one more, as it does at each interval.
    void RecordOneMore()
    {
        const int index = m_layout.RecordCount() + m_recordedLater++;
        m_console.RecordHistory(HistoryLayout::SyntheticRecord(index),
                                kFirstRecordTime.addSecs(static_cast<qint64>(kRecordSeconds) * index));
    }

    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
    ConsoleSimulator m_console{{.tcpPort = 0, .discoveryPort = 0}};
    HistoryLayout m_layout;
    int m_recordedLater = 0;
    CapturedLog m_log;
};

QJsonObject StatusJson(const QString& dataDir)
{
    QProcess cli;
    cli.start(QStringLiteral(SKYRILL_CLI_PROGRAM),
              {QStringLiteral("status"), QStringLiteral("--data-dir"), dataDir, QStringLiteral("--json")});
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

QJsonObject UploadServiceStatus(const QJsonObject& status, const QString& name)
{
    for (const QJsonValue& service : status.value(QStringLiteral("Uploads")).toArray())
        if (service.toObject().value(QStringLiteral("service")).toString() == name)
            return service.toObject();
    return {};
}

} // namespace

// A few simulated minutes: every record the console holds or records meanwhile
// is stored once, live reads and records reach the upload service, and
// skyrill-cli status, another process, tells it all while the service runs.
TEST_F(ServiceTest, RunsTheWindowsWorkStoresEachRecordOnceUploadsAndTellsItsStatus)
{
    ASSERT_TRUE(m_console.Start());
    LayOutPages(3);
    FakeWeatherService upload(UploadTarget::CustomServer);
    SendTo(upload, QStringLiteral("ITEST1"));
    QJsonObject status;
    constexpr int kRecordedLater = 4;

    const auto run = RunServiceUntil(Options(), Environment(), m_log.Log(), [&] {
        const long long stored = StoredRecords();
        if (m_recordedLater < kRecordedLater) {
            if (stored == m_layout.RecordCount() + m_recordedLater)
                RecordOneMore(); // each after the download that stored the one before
            return false;
        }
        if (stored != m_layout.RecordCount() + kRecordedLater || upload.Requests().size() < 2)
            return false;
        status = StatusJson(DataDir());
        return !UploadServiceStatus(status, QStringLiteral("custom")).value(QStringLiteral("lastSuccess")).isNull();
    });

    ASSERT_TRUE(run.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(StoredRecords(), m_layout.RecordCount() + kRecordedLater);
    EXPECT_EQ(upload.Requests().front().Value(QStringLiteral("ID")), QStringLiteral("ITEST1"));
    // The password typed into Main.ini in the clear is kept protected from the start on, and still sent.
    EXPECT_TRUE(PasswordVault::IsProtected(
        PrivateProfile::ReadString(SettingsPath(), QStringLiteral("Custom"), QStringLiteral("Password"))));
    EXPECT_EQ(upload.Requests().front().Value(QStringLiteral("PASSWORD")), QStringLiteral("pw"));
    EXPECT_TRUE(status.value(QStringLiteral("ServiceRunning")).toBool());
    EXPECT_NE(status.value(QStringLiteral("ServicePid")).toInteger(), 0);
    const QJsonObject console = status.value(QStringLiteral("Console")).toObject();
    EXPECT_EQ(console.value(QStringLiteral("Address")).toString(),
              QStringLiteral("127.0.0.1:%1").arg(m_console.TcpPort()));
    EXPECT_FALSE(console.value(QStringLiteral("ConnectedSince")).isNull());
    EXPECT_FALSE(status.value(QStringLiteral("LastLiveRead")).isNull());
    EXPECT_TRUE(status.value(QStringLiteral("LastSyncReport")).toString().contains(QStringLiteral("1 stored")))
        << status.value(QStringLiteral("LastSyncReport")).toString().toStdString();
    // The log has each connection and download once, and never the password.
    EXPECT_EQ(m_log.Count(QStringLiteral("info link: connected to the console")), 1);
    EXPECT_EQ(m_log.Count(QStringLiteral("info download: Fetched")), 1 + kRecordedLater) << m_log.Text().toStdString();
    EXPECT_FALSE(m_log.Text().contains(QStringLiteral("pw")));
}

// SIGTERM in the middle of a download ends the service within 5 seconds and
// stores nothing of that download; the next start stores it whole.
TEST_F(ServiceTest, TerminationDuringADownloadRollsItBackAndTheNextStartCompletesIt)
{
    ASSERT_TRUE(m_console.Start());
    LayOutPages(30);
    // Every memory read answers slowly, so the download is long.
    m_console.InjectFault({.kind = Fault::Kind::Pieces, .command = Frames::kMemoryRead, .splitAt = {2}, .pause = 20ms});

    const auto stopped = RunServiceUntil(Options(), Environment(), m_log.Log(), [&] {
        // A live read reads the settings image; dozens of memory reads are a download.
        return m_console.ExchangeCount(Frames::kMemoryRead) >= 40;
    });
    ASSERT_TRUE(stopped.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(stopped.exitCode, 0);
    EXPECT_LT(stopped.stopTime, 5s);
    EXPECT_EQ(StoredRecords(), 0);
    EXPECT_FALSE(m_log.Text().contains(QStringLiteral("Fetched")));

    m_console.ClearFaults();
    const auto next = RunServiceUntil(Options(), Environment(), m_log.Log(),
                                      [&] { return StoredRecords() == m_layout.RecordCount(); });
    EXPECT_TRUE(next.reachedGoal) << m_log.Text().toStdString();
}

// SIGHUP reads Main.ini again: a changed upload account is used without a restart.
TEST_F(ServiceTest, HangUpTakesAChangedUploadAccount)
{
    ASSERT_TRUE(m_console.Start());
    FakeWeatherService before(UploadTarget::CustomServer);
    FakeWeatherService after(UploadTarget::CustomServer);
    SendTo(before, QStringLiteral("OLDID"));
    bool hungUp = false;

    const auto run = RunServiceUntil(Options(), Environment(), m_log.Log(), [&] {
        if (!hungUp && !before.Requests().empty()) {
            SendTo(after, QStringLiteral("NEWID"));
            std::raise(SIGHUP);
            hungUp = true;
        }
        return !after.Requests().empty();
    });

    ASSERT_TRUE(run.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(after.Requests().front().Value(QStringLiteral("ID")), QStringLiteral("NEWID"));
    EXPECT_EQ(m_log.Count(QStringLiteral("info service: Main.ini read again")), 1);
}

// SIGHUP takes a console address written into Main.ini meanwhile (as the
// window's console picker writes it): the service connects to that console.
TEST_F(ServiceTest, HangUpTakesAChangedConsole)
{
    ASSERT_TRUE(m_console.Start());
    ConsoleSimulator other{{.tcpPort = 0, .discoveryPort = 0}};
    ASSERT_TRUE(other.Start());
    const QString otherText = QStringLiteral("127.0.0.1:%1").arg(other.TcpPort());
    bool hungUp = false;
    // Discovery hears nobody: both consoles bear one name, and one of the remembered name that discovery hears wins.
    const ClosedPort noDiscovery;

    const auto run = RunServiceUntil(Options(), Environment(m_console.TcpPort(), noDiscovery.Port()), m_log.Log(), [&] {
        if (!hungUp && m_log.Count(QStringLiteral("connected to the console")) == 1) {
            PrivateProfile::WriteString(SettingsPath(), MainIni::kDeviceSection, MainIni::kConsoleAddressKey,
                                        otherText);
            std::raise(SIGHUP);
            hungUp = true;
        }
        return other.ExchangeCount(Frames::kReadCurrent) > 0
            && m_log.Count(QStringLiteral("info link: connected to the console at %1").arg(otherText)) == 1;
    });

    ASSERT_TRUE(run.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(m_log.Count(QStringLiteral("stopped answering")), 0);
}

// A console that is away at the start is said once, however long it stays
// away; the service waits for it and connects when it comes. One that goes
// away later is said once too.
TEST_F(ServiceTest, AConsoleAwayIsToldOnceAndTakenWhenItComes)
{
    auto reserved = std::make_unique<ClosedPort>();
    const quint16 port = reserved->Port();
    std::unique_ptr<ConsoleSimulator> late;
    bool wentAway = false;
    int checksAfterTelling = 0;
    const auto toldOnceAndMore = [&](const QString& told) {
        // Many more looks at the link after the first word of it: still said once.
        return m_log.Count(told) > 0 && ++checksAfterTelling >= 50;
    };

    const auto run = RunServiceUntil(Options(port), Environment(port, port), m_log.Log(), [&] {
        if (!late) {
            if (!toldOnceAndMore(QStringLiteral("does not answer")))
                return false;
            reserved.reset();
            late = std::make_unique<ConsoleSimulator>(SimulatorOptions{.tcpPort = port, .discoveryPort = 0});
            checksAfterTelling = 0;
            return !late->Start(); // fails below
        }
        if (!wentAway && m_log.Count(QStringLiteral("connected to the console")) == 1) {
            late->Stop();
            wentAway = true;
            checksAfterTelling = 0;
        }
        return wentAway && toldOnceAndMore(QStringLiteral("stopped answering"));
    });

    ASSERT_TRUE(run.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(m_log.Count(QStringLiteral("warning link: the console at 127.0.0.1:%1 does not answer").arg(port)), 1)
        << m_log.Text().toStdString();
    EXPECT_EQ(m_log.Count(QStringLiteral("info link: connected to the console at 127.0.0.1:%1").arg(port)), 1);
    EXPECT_EQ(m_log.Count(QStringLiteral("warning link: the console stopped answering")), 1);
    EXPECT_EQ(run.exitCode, 0);
}

namespace {

class NoConsole : public HistoryConsole {
public:
    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd>) override { return false; }
    bool ReadHistoryBlock(std::uint16_t, std::span<std::uint8_t>) override { return false; }
};

} // namespace

// While skyrilld holds a data folder, nobody else downloads into it or talks
// to its console: not the window's document, not skyrill-cli download, not a
// second service; skyrill-cli status names the service's process.
TEST_F(ServiceTest, AFolderTheServiceHoldsIsNobodyElsesLink)
{
    HoldingService service(DataDir());
    ASSERT_TRUE(service.Running()) << service.Log().toStdString();
    const QString pid = QString::number(service.Pid());

    NoConsole console;
    CBrelvaneDoc document(DataDir(), m_boxes);
    EXPECT_EQ(document.DownloadHistory(console, 1ms), DownloadResult::Busy);

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(RunDownload({QStringLiteral("--data-dir"), DataDir(), QStringLiteral("--console"), service.ConsoleText()},
                          outStream, errStream),
              1);
    errStream.flush();
    EXPECT_TRUE(err.contains(QStringLiteral("held by skyrilld, PID %1").arg(pid))) << err.toStdString();

    const quint16 away = service.ConsolePort();
    EXPECT_EQ(RunStationService(Options(away), Environment(away, away), m_log.Log()), 1);
    EXPECT_TRUE(m_log.Text().contains(QStringLiteral("skyrilld, PID %1 keeps the console link").arg(pid)))
        << m_log.Text().toStdString();

    const QJsonObject running = StatusJson(DataDir());
    EXPECT_TRUE(running.value(QStringLiteral("ServiceRunning")).toBool());
    EXPECT_EQ(running.value(QStringLiteral("ServicePid")).toInteger(), service.Pid());
    EXPECT_TRUE(running.value(QStringLiteral("Console")).isNull()); // nothing answers there

    service.Process().terminate();
    ASSERT_TRUE(service.Process().waitForFinished(5000));
    EXPECT_EQ(service.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.Process().exitCode(), 0);
    EXPECT_FALSE(StatusJson(DataDir()).value(QStringLiteral("ServiceRunning")).toBool());
    EXPECT_NE(document.DownloadHistory(console, 1ms), DownloadResult::Busy);
}

// --http: the web page and API of the running service, its live values and
// its status as skyrill-cli status prints it.
TEST_F(ServiceTest, HttpServesTheServicesLiveValuesAndStatus)
{
    ASSERT_TRUE(m_console.Start());
    LayOutPages(0);
    ServiceOptions options = Options();
    options.http = HttpAddress{QHostAddress(QHostAddress::LocalHost), 0};
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> live;
    std::unique_ptr<QNetworkReply> status;
    QJsonObject liveAnswer;
    QJsonObject statusAnswer;
    const QRegularExpression page(QStringLiteral("the web page is at (http://127.0.0.1:\\d+/)"));
    const auto result = RunServiceUntil(options, Environment(), m_log.Log(), [&] {
        const auto found = page.match(m_log.Text());
        if (!found.hasMatch())
            return false;
        if (!live) {
            live.reset(network.get(QNetworkRequest(QUrl(found.captured(1) + QStringLiteral("api/live")))));
            status.reset(network.get(QNetworkRequest(QUrl(found.captured(1) + QStringLiteral("api/status")))));
            return false;
        }
        if (!live->isFinished() || !status->isFinished())
            return false;
        liveAnswer = QJsonDocument::fromJson(live->readAll()).object();
        statusAnswer = QJsonDocument::fromJson(status->readAll()).object();
        // The state the link reports follows the first live read within a few seconds.
        if (liveAnswer.contains(QStringLiteral("Current"))
            && liveAnswer[QStringLiteral("Console")][QStringLiteral("State")] == QStringLiteral("Connected")
            && statusAnswer[QStringLiteral("Console")].isObject())
            return true;
        live.reset(); // not yet: ask again
        return false;
    });
    ASSERT_TRUE(result.reachedGoal) << m_log.Text().toStdString();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(liveAnswer[QStringLiteral("Current")][QStringLiteral("OutTemp")].isNull());
    EXPECT_EQ(liveAnswer[QStringLiteral("Console")][QStringLiteral("State")].toString(), QStringLiteral("Connected"));
    EXPECT_TRUE(statusAnswer[QStringLiteral("ServiceRunning")].toBool());
    EXPECT_EQ(statusAnswer[QStringLiteral("ServicePid")].toInteger(), QCoreApplication::applicationPid());
    EXPECT_TRUE(statusAnswer[QStringLiteral("Uploads")].isArray());
}

TEST_F(ServiceTest, HttpOnAnAddressInUseEndsTheServiceWithAnError)
{
    ASSERT_TRUE(m_console.Start());
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    ServiceOptions options = Options();
    options.http = HttpAddress{QHostAddress(QHostAddress::LocalHost), taken.serverPort()};
    EXPECT_EQ(RunStationService(options, Environment(), m_log.Log()), 1);
    EXPECT_TRUE(
        m_log.Text().contains(QStringLiteral("error web: cannot listen at 127.0.0.1:%1").arg(taken.serverPort())))
        << m_log.Text().toStdString();
}
