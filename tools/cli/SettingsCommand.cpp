#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ConsoleReads.h"
#include "station/LiveJson.h"
#include "tools/cli/LiveReport.h"
#include "tools/cli/SettingsAssignments.h"
#include "tools/cli/WindowlessJobs.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "link/WriteAlarmsJob.h"
#include "link/WriteSettingsJob.h"

#include <QJsonDocument>

namespace {

const QString kJson = QStringLiteral("json");
const QString kSet = QStringLiteral("set");

// Writes the changes through the jobs the settings and alarm dialogs start,
// settings first. Both write the byte of the alarm time's switch, so the
// alarms go on top of the settings as written.
bool WriteChanges(StationLink& link, const StationData& read, const ConsoleChanges& changes)
{
    const WindowlessJobs jobs(link);
    const StationData settings = SettingsToWrite(read, changes.settings);
    if (changes.ChangeSettings())
        WriteSettingsJob(jobs.Environment(), settings).Run({});
    if (changes.ChangeAlarms() && !jobs.AnyFailed())
        WriteAlarmsJob(jobs.Environment(), AlarmsToWrite(settings, changes.alarms)).Run({});
    return !jobs.AnyFailed();
}

void Print(const StationData& block, bool json, QTextStream& out)
{
    if (json)
        out << QString::fromUtf8(QJsonDocument(SettingsJson(block)).toJson(QJsonDocument::Compact)) << '\n';
    else
        WriteSettingsReport(block, out);
    out.flush();
}

} // namespace

QList<QCommandLineOption> SettingsOptions()
{
    return CommandLine::ConsoleOptions()
        + QList<QCommandLineOption>{{kJson, QStringLiteral("Print the settings as one JSON object.")}};
}

int RunSettings(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(SettingsOptions());
    if (!CommandLine::Parse(parser, arguments, err, CommandLine::Positionals::Allowed))
        return kExitUsage;
    QStringList assignments = parser.positionalArguments();
    const bool set = !assignments.isEmpty();
    if (set && (assignments.takeFirst() != kSet || assignments.isEmpty())) {
        err << "skyrill-cli: settings takes set NAME=VALUE ..., not " << parser.positionalArguments().join(u' ')
            << '\n';
        return kExitUsage;
    }
    QString refusal;
    const std::optional<ConsoleChanges> changes = ParseAssignments(assignments, refusal);
    const auto console = CommandLine::Console(parser, err);
    if (!changes)
        err << "skyrill-cli: " << refusal << '\n';
    if (!changes || !console)
        return kExitUsage;

    const auto link = CommandLine::ConnectConsole(*console, err);
    if (!link)
        return kExitFailure;
    ConsoleReader reader(*link);
    StationData read;
    if (!ReadSettings(reader, read, err))
        return kExitFailure;
    if (set) {
        refusal = IntervalRefusal(*changes, read);
        if (!refusal.isEmpty()) {
            err << "skyrill-cli: " << refusal << '\n';
            return kExitUsage;
        }
        if (!WriteChanges(*link, read, *changes)) {
            err << "skyrill-cli: the console did not take the new settings\n";
            return kExitFailure;
        }
        read = StationData();
        if (!ReadSettings(reader, read, err))
            return kExitFailure;
    }
    Print(read, parser.isSet(kJson), out);
    return kExitOk;
}
