#include "CommandRun.h"

#include "tools/cli/CliCommand.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/Fault.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr std::uint8_t kMemoryWrite = 0x03;

class Settings : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(console.Start()); }

    CommandRun Run(const QStringList& arguments)
    {
        return RunCommand(&RunSettings,
                          QStringList{"--console", "127.0.0.1:" + QString::number(console.TcpPort()), "--json"}
                              + arguments);
    }

    static QJsonObject Object(const CommandRun& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
};

TEST_F(Settings, SetChangesTheNamedValuesAndPrintsWhatTheConsoleThenHolds)
{
    const CommandRun before = Run({});
    ASSERT_EQ(before.exitCode, kExitOk) << before.err.toStdString();
    const CommandRun after
        = Run({"set", "TimeZone=-3", "IntervalValue=10", "WindUnit=1", "LcdContrast=30", "AlarmHigh.OutTemp=28.5",
               "AlarmLow.InHumi=25", "OutTempHighOn=true", "AlarmTimeOn=on", "AlarmHour=6", "AlarmMinute=45"});
    ASSERT_EQ(after.exitCode, kExitOk) << after.err.toStdString();
    EXPECT_TRUE(after.err.isEmpty());

    QJsonObject expected = Object(before);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QJsonValue>>{{"TimeZone", -3},
                                                                                              {"IntervalValue", 10},
                                                                                              {"WindUnit", 1},
                                                                                              {"LcdContrast", 30},
                                                                                              {"OutTempHighOn", true},
                                                                                              {"AlarmTimeOn", true},
                                                                                              {"AlarmHour", 6},
                                                                                              {"AlarmMinute", 45}})
        expected[key] = value;
    QJsonObject high = expected["AlarmHigh"].toObject();
    high["OutTemp"] = 28.5;
    expected["AlarmHigh"] = high;
    QJsonObject low = expected["AlarmLow"].toObject();
    low["InHumi"] = 25;
    expected["AlarmLow"] = low;
    EXPECT_EQ(Object(after), expected);
}

TEST_F(Settings, ARefusedValueWritesNothing)
{
    const struct {
        QStringList arguments;
        const char* refusal;
    } refused[] = {
        {{"set", "AlarmHigh.OutTemp=75"}, "AlarmHigh.OutTemp=75: range of values: -40 to 60"},
        {{"set", "AlarmLow.InHumi=0"}, "AlarmLow.InHumi=0: range of values: 1 to 99"},
        {{"set", "AlarmHigh.RelPressure=high"}, "AlarmHigh.RelPressure=high: range of values: 500 to 1100"},
        {{"set", "TimeZone=13"}, "TimeZone=13: range of values: -12 to 12"},
        {{"set", "LcdContrast=40"}, "LcdContrast=40: range of values: 23 to 31"},
        {{"set", "IntervalValue=300"}, "IntervalValue=300: range of values: 1 to 240"},
        {{"set", "IntervalUnit=1"}, "IntervalValue=5 IntervalUnit=1: in seconds the interval is 16, 32 or 48"},
        {{"set", "PressureUnit=3"}, "PressureUnit=3: range of values: 0 to 2"},
        {{"set", "OutTempHighOn=maybe"}, "OutTempHighOn=maybe: the value is true or false (1 or 0, on or off)"},
        {{"set", "TimeZone=1", "Altitude=300"}, "Altitude=300: no setting is named Altitude"},
        {{"set", "TimeZone"}, "TimeZone: not NAME=VALUE"},
        {{"set"}, "settings takes set NAME=VALUE ..., not set"},
        {{"change", "TimeZone=1"}, "settings takes set NAME=VALUE ..., not change TimeZone=1"},
    };
    for (const auto& [arguments, refusal] : refused) {
        const CommandRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, kExitUsage) << refusal;
        EXPECT_EQ(run.err, QStringLiteral("skyrill-cli: %1\n").arg(QLatin1StringView(refusal)));
        EXPECT_TRUE(run.out.isEmpty()) << refusal;
    }
    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 0);
}

TEST_F(Settings, ANumberIsReadOnceForItsCheckAndItsValue)
{
    // Exponents are refused with the other forms a dialog's edit box never lets through.
    const struct {
        const char* assignment;
        const char* refusal; // empty: taken
        const char* key;     // what the console then holds
        double held;
    } cases[] = {
        {"AlarmHigh.OutTemp=1e1", "not a plain decimal number such as 12.5 (no exponent, hex or text)", "", 0},
        {"AlarmHigh.RainDay=1e3", "not a plain decimal number such as 12.5 (no exponent, hex or text)", "", 0},
        {"AlarmHigh.OutTemp=0x1A", "not a plain decimal number such as 12.5 (no exponent, hex or text)", "", 0},
        {"AlarmHigh.OutTemp=12abc", "not a plain decimal number such as 12.5 (no exponent, hex or text)", "", 0},
        {"AlarmHigh.OutTemp=1.2.3", "not a plain decimal number such as 12.5 (no exponent, hex or text)", "", 0},
        {"AlarmHigh.OutTemp=inf", "range of values: -40 to 60", "", 0},
        {"AlarmHigh.OutTemp=nan", "range of values: -40 to 60", "", 0},
        {"AlarmHigh.OutTemp=", "range of values: -40 to 60", "", 0},
        {"AlarmLow.InHumi=25.5", "a humidity limit is a whole percent", "", 0},
        {"AlarmHigh.OutTemp= +31.5 ", "", "OutTemp", 31.5},
        {"AlarmHigh.RainDay=.5", "", "RainDay", 0.5},
    };
    for (const auto& [assignment, refusal, key, held] : cases) {
        const CommandRun run = Run({"set", assignment});
        if (*refusal != '\0') {
            EXPECT_EQ(run.exitCode, kExitUsage) << assignment;
            EXPECT_EQ(run.err, QStringLiteral("skyrill-cli: %1: %2\n").arg(QLatin1StringView(assignment), refusal));
            continue;
        }
        ASSERT_EQ(run.exitCode, kExitOk) << assignment << run.err.toStdString();
        EXPECT_EQ(Object(run)["AlarmHigh"].toObject()[key].toDouble(), held) << assignment;
    }
}

TEST_F(Settings, AHighLimitBelowItsLowIsRefusedWithTheAlarmDialogsWordsBeforeAnythingIsWritten)
{
    const struct {
        QStringList assignments;
        const char* refusal;
    } cases[] = {
        {{"AlarmHigh.OutTemp=5", "AlarmLow.OutTemp=10"}, "AlarmHigh.OutTemp (5.0) is below AlarmLow.OutTemp (10.0)."},
        // Against the low limit the console holds.
        {{"AlarmHigh.InHumi=1"}, "AlarmHigh.InHumi (1) is below AlarmLow.InHumi ("},
        {{"AlarmLow.RelPressure=1099"}, "AlarmHigh.RelPressure ("},
    };
    for (const auto& [assignments, refusal] : cases) {
        const CommandRun run = Run(QStringList{"set"} + assignments);
        EXPECT_EQ(run.exitCode, kExitUsage) << refusal;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("skyrill-cli: ") + QLatin1StringView(refusal)))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 0);
}

TEST_F(Settings, AConsoleCutOffBetweenTheSettingsAndTheAlarmsIsToldWhichValuesItTook)
{
    ASSERT_EQ(Run({"set", "TimeZone=2"}).exitCode, kExitOk);
    const int settingsWrites = console.ExchangeCount(kMemoryWrite);
    console.InjectFault(Fault{.kind = Fault::Kind::CloseConnection, .command = kMemoryWrite, .after = settingsWrites});

    const CommandRun run = Run({"set", "TimeZone=3", "AlarmHigh.OutTemp=30", "LcdContrast=25", "OutTempHighOn=1"});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_EQ(run.err,
              QStringLiteral("skyrill-cli: the console took TimeZone=3 LcdContrast=25 but was cut off "
                             "before AlarmHigh.OutTemp=30 OutTempHighOn=1\n"));
    console.ClearFaults();
    EXPECT_EQ(Object(Run({}))["TimeZone"].toInt(), 3);
}

} // namespace
