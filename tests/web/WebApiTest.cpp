#include "EventLoopWait.h"
#include "ScriptedBoxes.h"
#include "WebTestData.h"

#include "reports/ReportRender.h"
#include "reports/ReportSource.h"

#include "station/LiveJson.h"
#include "station/OleDate.h"
#include "station/Units.h"
#include "store/CRecordStore.h"
#include "store/ReadingSink.h"
#include "web/WebService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    QJsonObject Json() const { return QJsonDocument::fromJson(body).object(); }
    QByteArray Header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// Raw bytes to the server; the head of its answer, or nothing when it
// closes the connection without one.
QByteArray Exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(5000));
    socket.write(request);
    QByteArray received;
    while (!received.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
        received += socket.readAll();
    return received;
}

class WebApi : public testing::Test {
protected:
    static constexpr int kRows = 100;

    void SetUp() override { StartOn(DatabasePath(), kRows); }

    QString DatabasePath() const { return m_folder.filePath(QStringLiteral("Tallowfen.db")); }

    void WriteMainIni(const QByteArray& text)
    {
        QFile ini(m_folder.filePath(QStringLiteral("Main.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }

    void StartOn(const QString& database, int rows)
    {
        if (rows > 0) {
            ASSERT_TRUE(WebTestData::FillHistory(database, kFirst, rows));
        }
        WebServerOptions options;
        options.databasePath = database;
        options.settingsPath = m_folder.filePath(QStringLiteral("Main.ini"));
        options.status = [] { return QJsonObject{{QStringLiteral("ServiceRunning"), true}}; };
        options.consoleStatus = [] {
            return ConsoleStatus{ConsoleStatus::State::Connected, 0, QStringLiteral("Attic"),
                                 QStringLiteral("192.0.2.7:45000")};
        };
        options.limits = m_limits;
        m_service = std::make_unique<WebService>(options);
        QString error;
        ASSERT_TRUE(m_service->Start(error)) << error.toStdString();
    }

    Answer Get(const QString& pathAndQuery, const QByteArray& method = "GET")
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_service->Port()).arg(pathAndQuery)));
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method));
        EXPECT_TRUE(WaitFor([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                reply->rawHeaderPairs()};
    }

    void Read(float outTemp) { m_service->Sink()->OnLiveRead(WebTestData::LiveBlock(outTemp), ReadAt()); }
    static QDateTime ReadAt() { return QDateTime(QDate(2027, 1, 3), QTime(7, 40), Qt::UTC); }

    static inline const double kFirst = *OleDate::FromParts(2026, 6, 1, 0, 0, 30);
    QTemporaryDir m_folder;
    RequestLimits m_limits;
    QNetworkAccessManager m_network;
    std::unique_ptr<WebService> m_service;
};

TEST_F(WebApi, LiveIsTheLiveJsonObjectWithItsTimeTheConsoleAndTheShownTexts)
{
    EXPECT_EQ(Get(QStringLiteral("/api/live")).status, 503);
    EXPECT_EQ(Get(QStringLiteral("/api/records")).status, 503);
    Read(12.5F);

    const QJsonObject live = Get(QStringLiteral("/api/live")).Json();
    const QJsonObject expected = LiveJson(WebTestData::LiveBlock(12.5F));
    for (auto key = expected.begin(); key != expected.end(); ++key)
        EXPECT_EQ(live[key.key()], key.value()) << key.key().toStdString();
    EXPECT_EQ(live[QStringLiteral("Time")].toString(), QStringLiteral("2027-01-03T07:40:00Z"));
    EXPECT_EQ(live[QStringLiteral("Console")][QStringLiteral("State")].toString(), QStringLiteral("Connected"));
    EXPECT_TRUE(live[QStringLiteral("Console")][QStringLiteral("Text")].toString().contains(QStringLiteral("Attic")));
    const QJsonObject shown = live[QStringLiteral("Shown")].toObject();
    EXPECT_EQ(shown[QStringLiteral("Current")][QStringLiteral("OutTemp")].toString(), QStringLiteral("12.5 °C"));
    EXPECT_EQ(shown[QStringLiteral("Current")][QStringLiteral("OutHumi")].toString(), QStringLiteral("71 %"));
    EXPECT_EQ(shown[QStringLiteral("DayMax")][QStringLiteral("OutTemp")].toString(), QStringLiteral("16.5 °C"));
    EXPECT_FALSE(shown[QStringLiteral("DayMaxTime")][QStringLiteral("OutTemp")].toString().isEmpty());

    const QJsonObject records = Get(QStringLiteral("/api/records")).Json();
    for (const char* set :
         {"MaxRecord", "MaxRecordTime", "MinRecord", "MinRecordTime", "DayMax", "DayMaxTime", "DayMin", "DayMinTime"})
        EXPECT_EQ(records[QString::fromLatin1(set)], expected[QString::fromLatin1(set)]) << set;
    EXPECT_FALSE(records.contains(QStringLiteral("Current")));
    EXPECT_FALSE(records.contains(QStringLiteral("Settings")));

    EXPECT_EQ(Get(QStringLiteral("/api/status")).Json(), (QJsonObject{{QStringLiteral("ServiceRunning"), true}}));
}

TEST_F(WebApi, HistoryAnswersTheStoredRowsOfTheRangeAsJsonOrCsv)
{
    // Rows 10..19: from is excluded, to included.
    const QString range
        = QStringLiteral("from=%1&to=%2")
              .arg(OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 9 * 60)).toUTC().toString(Qt::ISODate),
                   OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 19 * 60)).toString(Qt::ISODate));
    const Answer json = Get(QStringLiteral("/api/history?fields=OutTemp,OutHumi&") + range);
    ASSERT_EQ(json.status, 200) << json.body.toStdString();
    const QJsonObject history = json.Json();
    EXPECT_EQ(history[QStringLiteral("Fields")].toArray(),
              (QJsonArray{QStringLiteral("OutTemp"), QStringLiteral("OutHumi")}));
    EXPECT_FALSE(history[QStringLiteral("Reduced")].toBool());
    const QJsonArray rows = history[QStringLiteral("Rows")].toArray();
    ASSERT_EQ(rows.size(), 10);
    const QJsonArray first = rows[0].toArray();
    EXPECT_EQ(first[0].toString(),
              OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 10 * 60)).toUTC().toString(Qt::ISODate));
    EXPECT_DOUBLE_EQ(first[1].toDouble(),
                     static_cast<double>(QString::number(WebTestData::OutTempOfRow(10)).toDouble()));
    EXPECT_EQ(first[2].toInt(), 70);

    const Answer csv = Get(QStringLiteral("/api/history?fields=OutTemp,InHumi&format=csv&") + range);
    ASSERT_EQ(csv.status, 200);
    EXPECT_TRUE(csv.Header("Content-Type").startsWith("text/csv"));
    const QList<QByteArray> lines = csv.body.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Time,OutTemp,InHumi");
    EXPECT_TRUE(lines[1].endsWith(',')) << "a missing value is an empty cell: " << lines[1].toStdString();
}

// units=shown: the values as the window plots them, in the units the
// console is set to, with each field's unit; base units until a live read
// tells the console's.
TEST_F(WebApi, HistoryInShownUnitsIsConvertedAndLabelled)
{
    const QString asked
        = QStringLiteral("/api/history?units=shown&fields=OutTemp,OutHumi,Light&from=%1&to=%2")
              .arg(OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 9 * 60 + 30)).toString(Qt::ISODate),
                   OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 10 * 60 + 30)).toString(Qt::ISODate));
    const auto units = [](const Answer& answer) { return answer.Json()[QStringLiteral("Units")].toArray(); };
    const auto first
        = [](const Answer& answer) { return answer.Json()[QStringLiteral("Rows")].toArray()[0].toArray(); };
    const Answer before = Get(asked);
    ASSERT_EQ(before.status, 200) << before.body.toStdString();
    ASSERT_EQ(before.Json()[QStringLiteral("Rows")].toArray().size(), 1) << before.body.toStdString();
    EXPECT_EQ(units(before), (QJsonArray{QStringLiteral("°C"), QStringLiteral("%"), QStringLiteral("lux")}));
    const double celsius = QString::number(WebTestData::OutTempOfRow(10)).toDouble();
    EXPECT_DOUBLE_EQ(first(before)[1].toDouble(), celsius);

    StationData block = WebTestData::LiveBlock(12.5F);
    block.Params.InTempUnit = UnitCode::Fahrenheit;
    m_service->Sink()->OnLiveRead(block, ReadAt());
    const Answer after = Get(asked);
    EXPECT_EQ(units(after)[0].toString(), QStringLiteral("°F"));
    EXPECT_DOUBLE_EQ(first(after)[1].toDouble(), std::round((celsius * 9.0 / 5.0 + 32.0) * 10.0) / 10.0);
    EXPECT_EQ(first(after)[2].toInt(), 70);
    // Without units=shown the values stay as stored.
    EXPECT_DOUBLE_EQ(first(Get(QString(asked).remove(QStringLiteral("units=shown&"))))[1].toDouble(), celsius);

    const Answer bad = Get(QStringLiteral("/api/history?units=kelvin"));
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.Json()[QStringLiteral("parameter")].toString(), QStringLiteral("units"));
}

TEST_F(WebApi, BadRequestsNameTheParameterAndEveryAnswerCarriesTheSafetyHeaders)
{
    struct Case {
        const char* query;
        const char* parameter;
    };
    const Case cases[] = {
        {"fields=OutTemp,Nope", "fields"},
        {"fields=Settime", "fields"},
        {"fields=outtemp", "fields"},
        {"points=abc", "points"},
        {"points=3", "points"},
        {"points=1000000", "points"},
        {"from=yesterday", "from"},
        {"to=2027-13-01T00:00:00", "to"},
        {"format=xml", "format"},
        {"from=2027-01-02T00:00:00Z&to=2027-01-01T00:00:00Z", "from"},
        {"drop=Records", "drop"},
    };
    for (const Case& c : cases) {
        const Answer answer = Get(QStringLiteral("/api/history?") + QString::fromLatin1(c.query));
        EXPECT_EQ(answer.status, 400) << c.query;
        EXPECT_EQ(answer.Json()[QStringLiteral("parameter")].toString(), QString::fromLatin1(c.parameter)) << c.query;
    }
    EXPECT_EQ(Get(QStringLiteral("/nothing-here")).status, 404);
    EXPECT_EQ(Get(QStringLiteral("/api/live"), "POST").status, 405);
    EXPECT_EQ(Get(QStringLiteral("/api/history"), "DELETE").status, 405);
    for (const char* path : {"/", "/graphs", "/api/live", "/api/history?points=abc", "/nothing-here",
                             "/assets/dashboard.js", "/dygraphs/dygraph.min.js"}) {
        const Answer answer = Get(QString::fromLatin1(path));
        EXPECT_TRUE(answer.Header("Content-Security-Policy").contains("default-src 'none'")) << path;
        EXPECT_EQ(answer.Header("X-Content-Type-Options"), "nosniff") << path;
        EXPECT_TRUE(answer.Header("Access-Control-Allow-Origin").isEmpty()) << path;
    }
    EXPECT_EQ(Get(QStringLiteral("/dygraphs/dygraph.min.js")).Header("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(Get(QStringLiteral("/dygraphs/../../../etc/passwd")).status, 404);
}

TEST_F(WebApi, RequestsTooLargeWithABodyOrForAnotherHostAreNotServed)
{
    const quint16 port = m_service->Port();
    const QByteArray ok = Exchange(port, "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(ok.startsWith("HTTP/1.1 200")) << ok.toStdString();
    const QByteArray huge = "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(64 * 1024, 'x');
    EXPECT_TRUE(Exchange(port, huge).isEmpty());
    EXPECT_TRUE(
        Exchange(port, "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhello").isEmpty());
    // A page of another site whose name it made resolve to this computer.
    const QByteArray rebound
        = Exchange(port, "GET /api/live HTTP/1.1\r\nHost: weather.example:8080\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(rebound.startsWith("HTTP/1.1 421")) << rebound.toStdString();
}

// A client that sends nothing, trickles a head, or asks and then idles is
// dropped after the idle time; a WebSocket, which only listens, stays.
TEST_F(WebApi, IdleClientsAreDroppedButWebSocketsStay)
{
    m_limits.idleTimeout = std::chrono::milliseconds(300);
    StartOn(DatabasePath(), 0);
    const quint16 port = m_service->Port();

    QWebSocket listener;
    QStringList messages;
    QObject::connect(&listener, &QWebSocket::textMessageReceived, [&](const QString& text) { messages << text; });
    listener.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(WaitFor([&] { return listener.state() == QAbstractSocket::ConnectedState; }));

    const QByteArray head = "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [what, sent, trickled] :
         {std::tuple{"nothing", QByteArray(), false}, std::tuple{"half a head", head, false},
          std::tuple{"a head a byte at a time", head + "\r\n", true},
          std::tuple{"an answered request", head + "\r\n", false}}) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(client.waitForConnected(5000)) << what;
        // A byte every 50 ms never completes a head within the idle time.
        QTimer trickle;
        qsizetype written = 0;
        QObject::connect(&trickle, &QTimer::timeout, [&] {
            if (written < sent.size())
                client.write(sent.mid(written++, 1));
        });
        if (trickled)
            trickle.start(50);
        else
            client.write(sent);
        EXPECT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; })) << what;
        if (QByteArray(what) == "an answered request") {
            EXPECT_TRUE(client.readAll().startsWith("HTTP/1.1 200")) << what;
        }
    }

    // Open for longer than any of those, the WebSocket still gets each read.
    ASSERT_EQ(listener.state(), QAbstractSocket::ConnectedState);
    Read(14.0F);
    EXPECT_TRUE(WaitFor([&] { return !messages.isEmpty(); }));
}

// A client that never reads its answer is dropped too; every closed
// connection, WebSockets included, gives its place back.
TEST_F(WebApi, ClientsThatNeverReadAreDroppedAndEveryClosedConnectionGivesItsPlaceBack)
{
    m_limits.idleTimeout = std::chrono::milliseconds(300);
    m_limits.mostConnections = 2;
    StartOn(DatabasePath(), 0);
    const quint16 port = m_service->Port();
    const auto answered = [&] { return Get(QStringLiteral("/api/status")).status == 200; };

    // Two clients that asked and read no more than the start of the answer
    // hold every place, until they are dropped.
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int client = 0; client < m_limits.mostConnections; ++client) {
        auto& socket = stalled.emplace_back(std::make_unique<QTcpSocket>());
        socket->setReadBufferSize(256);
        socket->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write("GET /graphs HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        ASSERT_TRUE(WaitFor([&] { return socket->bytesAvailable() > 0; })) << client;
    }
    EXPECT_TRUE(WaitFor(answered));

    // A place may still be held a moment by a client not yet dropped.
    const auto webSocketOpensAndCloses = [&] {
        QWebSocket listener;
        listener.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        EXPECT_TRUE(WaitFor([&] {
            return listener.state() == QAbstractSocket::ConnectedState
                || listener.state() == QAbstractSocket::UnconnectedState;
        }));
        if (listener.state() != QAbstractSocket::ConnectedState)
            return false;
        listener.close();
        EXPECT_TRUE(WaitFor([&] { return listener.state() == QAbstractSocket::UnconnectedState; }));
        return true;
    };
    for (int round = 0; round <= m_limits.mostConnections; ++round)
        ASSERT_TRUE(WaitFor(webSocketOpensAndCloses)) << round;
    EXPECT_TRUE(WaitFor(answered));
}

TEST_F(WebApi, EachLiveReadReachesEveryWebSocketOfThePages)
{
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_service->Port()));
    QWebSocket socket;
    QStringList messages;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) { messages << text; });
    socket.open(url);
    ASSERT_TRUE(WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));

    for (const float outTemp : {12.5F, 13.0F}) {
        const qsizetype before = messages.size();
        Read(outTemp);
        ASSERT_TRUE(WaitFor([&] { return messages.size() > before; }));
        const QJsonObject message = QJsonDocument::fromJson(messages.constLast().toUtf8()).object();
        EXPECT_EQ(message[QStringLiteral("Current")][QStringLiteral("OutTemp")].toDouble(), outTemp);
        EXPECT_EQ(message[QStringLiteral("Shown")][QStringLiteral("Current")][QStringLiteral("OutTemp")].toString(),
                  QStringLiteral("%1 °C").arg(outTemp, 0, 'f', 1));
    }

    // Another site's page, or another path, gets no stream.
    for (const auto& [path, origin] : {std::pair{QStringLiteral("/ws"), QStringLiteral("http://weather.example")},
                                       std::pair{QStringLiteral("/other"), QString()}}) {
        QWebSocket stranger(origin);
        bool closed = false;
        QObject::connect(&stranger, &QWebSocket::disconnected, [&] { closed = true; });
        stranger.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(m_service->Port()).arg(path)));
        EXPECT_TRUE(WaitFor([&] { return closed; })) << path.toStdString();
    }
}

TEST_F(WebApi, AnUnreadableDatabaseAnswers503WithoutItsPath)
{
    m_service.reset();
    const QString damaged = m_folder.filePath(QStringLiteral("damaged.db"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    StartOn(damaged, 0);
    for (const QString& database : {damaged}) {
        const Answer answer = Get(QStringLiteral("/api/history"));
        EXPECT_EQ(answer.status, 503);
        EXPECT_FALSE(answer.body.contains(m_folder.path().toUtf8())) << database.toStdString();
    }
    m_service.reset();
    StartOn(m_folder.filePath(QStringLiteral("missing.db")), 0);
    EXPECT_EQ(Get(QStringLiteral("/api/history")).status, 503);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("missing.db")))) << "the server made a database";
}

TEST_F(WebApi, ReportsAreTheOnesTheCommandWrites)
{
    const Answer month = Get(QStringLiteral("/api/reports/month/2026-06"));
    ASSERT_EQ(month.status, 200) << month.body.left(300).toStdString();
    ScriptedBoxes boxes;
    const auto archive = LoadClimateArchive(m_folder.path(), boxes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(month.body, RenderReport(*archive, {ReportRequest::Kind::Month, 2026, 6}, ReportFormat::Json));
    const Answer text = Get(QStringLiteral("/api/reports/year/2026?format=txt"));
    ASSERT_EQ(text.status, 200);
    EXPECT_TRUE(text.Header("Content-Type").startsWith("text/plain"));
    EXPECT_TRUE(text.body.contains("2026")) << text.body.left(300).toStdString();
    EXPECT_EQ(Get(QStringLiteral("/api/reports/records")).status, 200);
    EXPECT_EQ(Get(QStringLiteral("/api/reports/month/2026-13")).status, 404);
    EXPECT_EQ(Get(QStringLiteral("/api/reports/weekly/2026-06")).status, 404);
    EXPECT_EQ(Get(QStringLiteral("/api/reports/records?format=pdf")).Json()[QStringLiteral("parameter")].toString(),
              QStringLiteral("format"));
}

TEST_F(WebApi, PagesSpeakTheLanguageOfMainIni)
{
    const QByteArray english = Get(QStringLiteral("/")).body;
    EXPECT_TRUE(english.contains("lang=\"en-US\"")) << english.left(200).toStdString();
    EXPECT_TRUE(english.contains("Outdoor Temperature"));

    m_service.reset();
    WriteMainIni("[Language]\r\nLanguage=Deutsch\r\n");
    StartOn(DatabasePath(), 0);
    for (const char* page : {"/", "/graphs"}) {
        const QByteArray german = Get(QString::fromLatin1(page)).body;
        EXPECT_TRUE(german.contains("lang=\"de-DE\"")) << page;
        EXPECT_TRUE(german.contains("Außentemperatur")) << page;
    }
}

// Half a million rows: more than one raw answer may carry, reduced per column.
class WebApiLargeRange : public WebApi {
protected:
    static constexpr int kLargeRows = 500000;
    void SetUp() override { StartOn(DatabasePath(), kLargeRows); }
};

TEST_F(WebApiLargeRange, IsReducedToThePointsAskedKeepingEachColumnsExtremes)
{
    const QString range
        = QStringLiteral("from=%1&to=%2")
              .arg(OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, -1)).toString(Qt::ISODate),
                   OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, 60.0 * kLargeRows)).toString(Qt::ISODate));
    const Answer raw = Get(QStringLiteral("/api/history?fields=OutTemp&") + range);
    EXPECT_EQ(raw.status, 400);
    EXPECT_EQ(raw.Json()[QStringLiteral("parameter")].toString(), QStringLiteral("points"));

    const Answer reduced = Get(QStringLiteral("/api/history?fields=OutTemp,OutHumi&points=1000&") + range);
    ASSERT_EQ(reduced.status, 200) << reduced.body.left(300).toStdString();
    const QJsonObject history = reduced.Json();
    EXPECT_TRUE(history[QStringLiteral("Reduced")].toBool());
    const QJsonArray rows = history[QStringLiteral("Rows")].toArray();
    int temperatures = 0;
    int humidities = 0;
    double lowest = 1e9;
    double highest = -1e9;
    QString previous;
    for (const QJsonValue& value : rows) {
        const QJsonArray row = value.toArray();
        EXPECT_LT(previous, row[0].toString());
        previous = row[0].toString();
        if (!row[1].isNull()) {
            ++temperatures;
            lowest = std::min(lowest, row[1].toDouble());
            highest = std::max(highest, row[1].toDouble());
        }
        humidities += row[2].isNull() ? 0 : 1;
    }
    EXPECT_GT(temperatures, 500);
    EXPECT_LE(temperatures, 1000);
    EXPECT_GT(humidities, 500);
    EXPECT_LE(humidities, 1000);
    // The day's swing of the filled rows, peaks included.
    EXPECT_DOUBLE_EQ(lowest, 2.0);
    EXPECT_DOUBLE_EQ(highest, 18.0);
}

} // namespace

// The two records of the hour the clocks go back share their local time; each
// is told in UTC by the offset its download gave it.
TEST_F(WebApi, TheRepeatedHoursRowsKeepTheirOwnUtcTimes)
{
    const QString database = m_folder.filePath(QStringLiteral("autumn.db"));
    {
        ScriptedBoxes boxes;
        CRecordStore store(boxes);
        ASSERT_EQ(store.Open(database), 0);
        const double local = *OleDate::FromParts(2026, 10, 25, 2, 30, 0);
        for (const int offset : {120, 60}) {
            WeatherRecord record;
            record.SetAllMissing();
            record.Time = local;
            record.Interval = 300;
            record.OutTemp = 8.0F;
            record.UtcOffset = offset;
            record.LocalTimeKind = 1;
            ASSERT_EQ(store.AppendRecord(record), 0);
        }
    }
    StartOn(database, 0);
    const Answer answer
        = Get(QStringLiteral("/api/history?fields=OutTemp&from=2026-10-24T00:00:00Z&to=2026-10-26T00:00:00Z"));
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const QJsonArray rows = answer.Json()[QStringLiteral("Rows")].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("2026-10-25T00:30:00Z"));
    EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("2026-10-25T01:30:00Z"));
}
