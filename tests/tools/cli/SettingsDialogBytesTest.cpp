#include "CommandRun.h"

#include "config/AlarmLimits.h"
#include "config/CAlarm.h"
#include "config/SettingsChoices.h"
#include "link/StationLink.h"
#include "link/WriteAlarmsJob.h"
#include "link/WriteSettingsJob.h"
#include "station/Decoders.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/WindowlessJobs.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One change made with `settings set` and the same change made in a dialog.
struct SameChange {
    QStringList assignments;
    std::function<void(SettingsChoices&)> inSettingsDialog;
    std::function<void(LimitTexts&, AlarmChanges&)> inAlarmDialog;
};

const SameChange kChanges[] = {
    {{"TimeZone=-3"}, [](SettingsChoices& c) { c.timeZoneIndex = 9; }, nullptr},
    {{"IntervalValue=10"}, [](SettingsChoices& c) { c.minuteText = QStringLiteral("10"); }, nullptr},
    {{"IntervalValue=32", "IntervalUnit=1"},
     [](SettingsChoices& c) {
         c.intervalInSeconds = true;
         c.secondsIndex = 1;
     },
     nullptr},
    {{"LcdContrast=30"}, [](SettingsChoices& c) { c.lcdContrastIndex = 7; }, nullptr},
    {{"PressureUnit=2", "WindUnit=4", "InTempUnit=1"},
     [](SettingsChoices& c) {
         c.pressureUnit = 2;
         c.windUnit = 4;
         c.temperatureUnit = 1;
     },
     nullptr},
    {{"RainSeasonStart=4"}, [](SettingsChoices& c) { c.rainSeasonIndex = 3; }, nullptr},
    {{"AlarmHigh.OutTemp=28.5", "AlarmLow.InHumi=25", "AlarmHigh.UV=5", "AlarmHigh.Light=20000.05"},
     nullptr,
     [](LimitTexts& entered, AlarmChanges&) {
         entered[CAlarm::OutTempHighEdit] = QStringLiteral("28.5");
         entered[CAlarm::InHumiLowEdit] = QStringLiteral("25");
         entered[CAlarm::UVHighEdit] = QStringLiteral("5");
         entered[CAlarm::LightHighEdit] = QStringLiteral("20000.05");
     }},
    {{"OutTempHighOn=true", "AlarmTimeOn=1", "AlarmHour=6", "AlarmMinute=45"},
     nullptr,
     [](LimitTexts&, AlarmChanges& changes) {
         changes.switches.push_back({&AlarmSwitches::OutTempHighOn, true});
         changes.AlarmTimeOn = true;
         changes.AlarmHour = 6;
         changes.AlarmMinute = 45;
     }},
};

std::vector<std::uint8_t> SettingsImage(const ConsoleSimulator& console)
{
    return console.ReadMemory(0x0000, kSettingsImageSize);
}

// What the settings or alarm dialog writes for the change, through the
// program's jobs, reading the block as the dialog gets it.
void WriteAsTheDialogDoes(const ConsoleSimulator& console, const SameChange& change)
{
    StationLink link(LinkOptions{.consolePort = console.TcpPort()});
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(link.ConnectStation());
    const std::vector<std::uint8_t> image = SettingsImage(console);
    StationData read;
    DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize>(image.data(), kSettingsImageSize), read);

    const WindowlessJobs jobs(link);
    if (change.inSettingsDialog) {
        const SettingsChoices opened = ChoicesFromStation(read);
        SettingsChoices now = opened;
        change.inSettingsDialog(now);
        WriteSettingsJob(jobs.Environment(), SettingsToWrite(read, ChangedSettings(opened, now))).Run({});
    }
    if (change.inAlarmDialog) {
        const LimitTexts shown = AlarmLimitTexts(read);
        LimitTexts entered = shown;
        AlarmChanges changes;
        change.inAlarmDialog(entered, changes);
        changes.limits = ChangedAlarmLimits(shown, entered, read);
        WriteAlarmsJob(jobs.Environment(), AlarmsToWrite(read, changes)).Run({});
    }
    EXPECT_FALSE(jobs.AnyFailed());
}

TEST(SettingsSet, WritesTheBytesTheDialogsWrite)
{
    for (const SameChange& change : kChanges) {
        SCOPED_TRACE(change.assignments.join(u' ').toStdString());
        ConsoleSimulator byTool({.tcpPort = 0, .discoveryPort = 0});
        ConsoleSimulator byDialog({.tcpPort = 0, .discoveryPort = 0});
        ASSERT_TRUE(byTool.Start());
        ASSERT_TRUE(byDialog.Start());
        const std::vector<std::uint8_t> before = SettingsImage(byTool);

        const CommandRun run = RunCommand(
            &RunSettings,
            QStringList{"--console", "127.0.0.1:" + QString::number(byTool.TcpPort()), "set"} + change.assignments);
        ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
        WriteAsTheDialogDoes(byDialog, change);

        EXPECT_NE(SettingsImage(byTool), before);
        EXPECT_EQ(SettingsImage(byTool), SettingsImage(byDialog));
    }
}

} // namespace
