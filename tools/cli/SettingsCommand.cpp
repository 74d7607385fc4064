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

// Which parts of the changes reached the console.
enum class Written { All, NoPart, SettingsOnly };

// Writes the changes through the jobs the settings and alarm dialogs start,
// settings first. Both write the byte of the alarm time's switch, so the
// alarms go on top of the settings as written.
Written WriteChanges(StationLink& link, const StationData& read, const ConsoleChanges& changes)
{
    const WindowlessJobs jobs(link);
    const StationData settings = SettingsToWrite(read, changes.settings);
    if (changes.ChangeSettings())
        WriteSettingsJob(jobs.Environment(), settings).Run({});
    if (jobs.AnyFailed())
        return Written::NoPart;
    if (changes.ChangeAlarms())
        WriteAlarmsJob(jobs.Environment(), AlarmsToWrite(settings, changes.alarms)).Run({});
    if (!jobs.AnyFailed())
        return Written::All;
    return changes.ChangeSettings() ? Written::SettingsOnly : Written::NoPart;
}

// The assignments that belong to the settings dialog's part, or to the alarm dialog's.
QStringList AssignmentsOfPart(const QStringList& assignments, bool settingsPart)
{
    QStringList part;
    for (const QString& assignment : assignments) {
        QString unused;
        const std::optional<ConsoleChanges> one = ParseAssignments({assignment}, unused);
        if (one && (settingsPart ? one->ChangeSettings() : one->ChangeAlarms()))
            part.append(assignment);
    }
    return part;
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
        if (refusal.isEmpty())
            refusal = HighBelowLowRefusal(*changes, read);
        if (!refusal.isEmpty()) {
            err << "skyrill-cli: " << refusal << '\n';
            return kExitUsage;
        }
        const Written written = WriteChanges(*link, read, *changes);
        if (written == Written::NoPart) {
            err << "skyrill-cli: the console did not take the new settings\n";
            return kExitFailure;
        }
        if (written == Written::SettingsOnly) {
            // The console now holds half of what was asked: say which half.
            err << "skyrill-cli: the console took " << AssignmentsOfPart(assignments, true).join(u' ')
                << " but was cut off before " << AssignmentsOfPart(assignments, false).join(u' ') << '\n';
            return kExitFailure;
        }
        read = StationData();
        if (!ReadSettings(reader, read, err))
            return kExitFailure;
    }
    Print(read, parser.isSet(kJson), out);
    return kExitOk;
}
