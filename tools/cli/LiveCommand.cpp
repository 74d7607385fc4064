#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ConsoleReads.h"
#include "tools/cli/LiveReport.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "station/StationData.h"

#include <QJsonDocument>

namespace {

const QString kJson = QStringLiteral("json");

} // namespace

QList<QCommandLineOption> LiveOptions()
{
    return CommandLine::ConsoleOptions()
        + QList<QCommandLineOption>{{kJson, QStringLiteral("Print one JSON object, values in base units.")}};
}

int RunLive(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(LiveOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto console = CommandLine::Console(parser, err);
    if (!console)
        return kExitUsage;

    const auto link = CommandLine::ConnectConsole(*console, err);
    if (!link)
        return kExitFailure;
    ConsoleReader reader(*link);
    StationData block;
    const LiveReads reads = ReadLive(reader, block, err);
    if (parser.isSet(kJson))
        out << QString::fromUtf8(QJsonDocument(LiveJson(block, reads)).toJson(QJsonDocument::Compact)) << '\n';
    else
        WriteLiveReport(block, out);
    out.flush();
    return reads.All() ? kExitOk : kExitFailure;
}
