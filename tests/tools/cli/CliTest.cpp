#include "CommandRun.h"

#include "station/ValueText.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliDispatch.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace {

// The lines of one section of the report, without its title.
QStringList Section(const QString& report, const QString& title)
{
    const QStringList lines = report.split(u'\n');
    QStringList section;
    for (auto line = lines.indexOf(title) + 1; line > 0 && line < lines.size() && lines[line].startsWith(u' '); ++line)
        section.append(lines[line].trimmed());
    return section;
}

// The commands against a simulated console on loopback.
class Cli : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(console.Start()); }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
};

TEST_F(Cli, LivePrintsTheConsoleValuesWithTheirUnits)
{
    console.SetReading(ItemCode::OutTemp, -3.5);
    console.SetReading(ItemCode::Wind, 4.2);
    console.SetMissing(ItemCode::InHumi);
    const CommandRun run
        = RunCommand(&RunLive, {"--address", "127.0.0.1", "--port", QString::number(console.TcpPort())});
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    const ConsoleState state = console.Snapshot();

    const QStringList current = Section(run.out, QStringLiteral("Current readings"));
    EXPECT_TRUE(current.contains(QStringLiteral("Outdoor temperature: -3.5 °C")));
    EXPECT_TRUE(current.contains(QStringLiteral("Wind speed: ") + WindText(4.2F, 0, ValueTextFlags::NumberAndUnit)));
    EXPECT_TRUE(current.contains(QStringLiteral("Indoor humidity: -- %")));
    EXPECT_TRUE(current.contains(QStringLiteral("Relative pressure: ")
                                 + PressureText(static_cast<float>(*state.Current.Value(ItemCode::RelPressure)), 0,
                                                ValueTextFlags::NumberAndUnit)));
    EXPECT_TRUE(
        current.contains(QStringLiteral("Wind direction: %1 °").arg(*state.Current.Value(ItemCode::WindDirection))));
    EXPECT_EQ(current.size(), 21);

    const QStringList dayMax = Section(run.out, QStringLiteral("Today's maxima"));
    EXPECT_TRUE(
        dayMax.contains(QStringLiteral("Outdoor temperature: %1 at %2")
                            .arg(TemperatureText(static_cast<float>(*state.DayMax.Value(ItemCode::OutTemp)), 0,
                                                 ValueTextFlags::NumberAndUnit),
                                 TimeOfDayText(state.DayMax.Hour(ItemCode::OutTemp),
                                               state.DayMax.Minute(ItemCode::OutTemp), TimeFormat::TwentyFourHour))));

    const QStringList settings = Section(run.out, QStringLiteral("Settings"));
    EXPECT_TRUE(settings.contains(QStringLiteral("Units: °C, hpa, m/s, mm, lux")));
    EXPECT_TRUE(settings.contains(QStringLiteral("Recording interval: 300 s")));
    for (const char* title : {"All-time maxima", "All-time minima", "Today's minima", "High alarms", "Low alarms"})
        EXPECT_FALSE(Section(run.out, QString::fromLatin1(title)).isEmpty()) << title;
}

TEST_F(Cli, LiveWithoutAConsoleFailsInOneLine)
{
    const QString port = QString::number(console.TcpPort());
    console.Stop();
    const CommandRun run = RunCommand(&RunLive, {"--console", "127.0.0.1:" + port});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_EQ(run.err, "skyrill-cli: cannot connect to 127.0.0.1:" + port + ": connection refused\n");
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(Cli, TheConsoleIsNamedOnceAndWell)
{
    const QString port = QString::number(console.TcpPort());
    EXPECT_EQ(RunCommand(&RunLive, {"--console", "127.0.0.1:" + port}).exitCode, kExitOk);
    EXPECT_EQ(RunCommand(&RunLive, {"--address", "127.0.0.1", "--port", port}).exitCode, kExitOk);
    const QList<QStringList> badUsage = {
        {},
        {"--port", "45000"},
        {"--address", "127.0.0.1", "--port", "70000"},
        {"--console", "127.0.0.1:0"},
        {"--console", "console.local"},
        {"--console", "127.0.0.1:" + port, "--address", "127.0.0.1"},
    };
    for (const QStringList& arguments : badUsage) {
        const CommandRun run = RunCommand(&RunLive, arguments);
        EXPECT_EQ(run.exitCode, kExitUsage) << arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}

TEST(CliHelp, EveryCommandAnswersHelpWithAllItsOptions)
{
    const auto run = [](const QStringList& arguments) { return RunCommand(&RunCli, arguments); };
    const CommandRun usage = run({"--help"});
    EXPECT_EQ(usage.exitCode, kExitOk);
    EXPECT_TRUE(usage.out.contains(QStringLiteral("2 bad usage")));
    for (const CliCommand& command : CliCommands()) {
        const QString name = QString::fromLatin1(command.name);
        EXPECT_TRUE(usage.out.contains("  " + name + " ")) << command.name;
        const CommandRun help = run({name, "--help"});
        EXPECT_EQ(help.exitCode, kExitOk) << command.name;
        EXPECT_TRUE(help.out.startsWith("usage: skyrill-cli " + name)) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("Exit status: 0 success")));
        ASSERT_NE(command.options, nullptr) << command.name;
        for (const QCommandLineOption& option : command.options())
            EXPECT_TRUE(help.out.contains("--" + option.names().constFirst() + " ")) << command.name;
        EXPECT_EQ(run({"help", name}).out, help.out);
    }
    EXPECT_EQ(run({"--version"}).out, QStringLiteral("skyrill-cli %1\n").arg(QLatin1StringView(SKYRILL_VERSION)));
    for (const QStringList& wrong : QList<QStringList>{{}, {"lve"}, {"help", "lve"}})
        EXPECT_EQ(run(wrong).exitCode, kExitUsage) << wrong.join(u' ').toStdString();
}

TEST_F(Cli, DiscoverListsTheConsolesThatAnswer)
{
    console.SetName(QStringLiteral("Garden"));
    const CommandRun run
        = RunCommand(&RunDiscover,
                     {"--bind", "127.0.0.1", "--broadcast", "127.0.0.1", "--port",
                      QString::number(console.DiscoveryPort()), "--local-port", "0", "--timeout", "2"});
    EXPECT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Garden\t127.0.0.1\n"));
}

TEST_F(Cli, AFirstDownloadLeavesTheDataFolderAndSettingsTheUsersAlone)
{
    HistoryLayout layout;
    layout.recordsInNewestPage = 5;
    layout.firstRecordTime = QDateTime(QDate(2024, 8, 1), QTime(6, 0));
    console.LayOutHistory(layout);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("station"));
    const CommandRun run = RunCommand(
        &RunDownload, {"--data-dir", folder, "--address", "127.0.0.1", "--port", QString::number(console.TcpPort())});
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    constexpr auto kEveryonesRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & kEveryonesRights, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString settings = QDir(folder).filePath(QStringLiteral("Main.ini"));
    ASSERT_TRUE(QFile::exists(settings));
    EXPECT_EQ(QFile::permissions(settings) & kEveryonesRights, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(CliDataFolder, AnEmptyDataDirIsRefusedByEveryCommandThatTakesOne)
{
    std::vector<QStringList> commands = {
        {"download", "--data-dir", "", "--console", "127.0.0.1:1"},
        {"upload-status", "--data-dir", ""},
        {"repair", "--data-dir", " "},
    };
#ifdef SKYRILL_CLI_EXPORT // built with the history library only
    commands.push_back({"export", "--data-dir", "", "--from", "2026-01-01 0:00:00", "--to", "2026-01-02 0:00:00",
                        "--format", "tsv", "--out", "unused.tsv"});
#endif
    for (const QStringList& arguments : commands) {
        const CommandRun run = RunCommand(&RunCli, arguments);
        EXPECT_EQ(run.exitCode, kExitUsage) << arguments.join(u' ').toStdString();
        EXPECT_EQ(run.err, QStringLiteral("skyrill-cli: --data-dir is empty: name the folder of Tallowfen.db\n"))
            << arguments.join(u' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Tallowfen.db")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("unused.tsv")));
}

TEST(CliSeconds, ATimeThatIsNoTimeIsRefused)
{
    for (const char* seconds : {"inf", "-inf", "nan", "-1", "1e9", "soon"}) {
        const CommandRun run = RunCommand(&RunCli, {"discover", "--timeout", seconds});
        EXPECT_EQ(run.exitCode, kExitUsage) << seconds;
        EXPECT_EQ(run.err, QStringLiteral("skyrill-cli: --timeout wants seconds, not %1\n").arg(seconds));
    }
}

} // namespace
