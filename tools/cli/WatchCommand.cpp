#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ConsoleReads.h"
#include "station/LiveJson.h"
#include "tools/cli/LiveReport.h"
#include "tools/cli/TerminationStop.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "link/StoppableSleep.h"
#include "station/StationData.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {

const QString kJson = QStringLiteral("json");
const QString kInterval = QStringLiteral("interval");
const QString kCount = QStringLiteral("count");
const QString kTimeout = QStringLiteral("timeout");

std::chrono::milliseconds Milliseconds(double seconds)
{
    return std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

// One read of the console and its report; false when the console failed
// (err is told). A failed read ends the connection, and the next cycle
// connects afresh, as the program's link does with a console gone silent.
bool WatchCycle(StationLink& link, bool json, QTextStream& out, QTextStream& err)
{
    if (link.Connection().Disconnected() && !CommandLine::Connect(link, err))
        return false;
    ConsoleReader reader(link);
    StationData block;
    if (!ReadLive(reader, block, err).All()) {
        link.Connection().CloseFailingConnection();
        return false;
    }
    if (json) {
        QJsonObject object = LiveJson(block);
        object[QStringLiteral("Time")] = QDateTime::currentDateTime().toString(Qt::ISODate);
        out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    } else {
        out << "Read at " << QDateTime::currentDateTime().toString(Qt::ISODate) << '\n';
        WriteLiveReport(block, out);
        out << '\n';
    }
    out.flush();
    return true;
}

} // namespace

QList<QCommandLineOption> WatchOptions()
{
    return CommandLine::ConsoleOptions()
        + QList<QCommandLineOption>{
            {kJson, QStringLiteral("Print one JSON object per line (JSON Lines), with the read's \"Time\".")},
            {kInterval, QStringLiteral("Seconds from one read to the next."), QStringLiteral("S"),
             QStringLiteral("60")},
            {kCount, QStringLiteral("Stop after N reads (0: until SIGINT or SIGTERM)."), QStringLiteral("N"),
             QStringLiteral("0")},
            {kTimeout, QStringLiteral("Seconds to wait for each answer of the console."), QStringLiteral("S"),
             QStringLiteral("4")},
        };
}

int RunWatch(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(WatchOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto console = CommandLine::Console(parser, err);
    const auto interval = CommandLine::Seconds(parser, kInterval, err);
    const auto timeout = CommandLine::Seconds(parser, kTimeout, err);
    bool countIsNumber = false;
    const int count = parser.value(kCount).toInt(&countIsNumber);
    if (!countIsNumber || count < 0)
        err << "skyrill-cli: --count wants a number of reads, not " << parser.value(kCount) << '\n';
    if (!console || !interval || !timeout || !countIsNumber || count < 0)
        return kExitUsage;

    const TerminationStop termination;
    const std::stop_token stop = termination.Token();
    const auto link = CommandLine::LinkTo(*console, Milliseconds(*timeout));
    bool anyRead = false;
    for (int cycle = 0; (count == 0 || cycle < count) && !stop.stop_requested(); ++cycle) {
        if (cycle > 0 && !SleepUnlessStopped(stop, Milliseconds(*interval)))
            break;
        anyRead = WatchCycle(*link, parser.isSet(kJson), out, err) || anyRead;
        err.flush(); // a failure shows now, not when the watch ends
    }
    return anyRead ? kExitOk : kExitFailure;
}
