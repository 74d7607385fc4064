#include "CommandRun.h"
#include "ItemKeys.h"

#include "tools/cli/CliCommand.h"
#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

namespace {

using enum ItemCode;

QStringList AllKeys()
{
    QStringList keys;
    for (const auto& [key, item] : kItemOfKey)
        keys.append(key);
    return keys;
}

// The quantities each record set holds, and those of them whose time it keeps.
struct RecordSetCase {
    const char* name;
    ItemSet ConsoleState::*items;
    QStringList keys;
    const char* timeTable;
    QStringList timedKeys;
};

const QStringList kMinKeys
    = {"InTemp", "InHumi", "OutTemp", "OutHumi", "RelPressure", "AbsPressure", "DewPoint", "WindChill"};
const QStringList kMaxKeys
    = {"InTemp",    "InHumi",   "OutTemp", "OutHumi",  "RelPressure", "AbsPressure", "Wind",  "Gust", "DewPoint",
       "HeatIndex", "RainRate", "RainDay", "RainWeek", "RainMonth",   "RainYear",    "Light", "UV",   "UVI"};
const QStringList kDayMaxKeys = {"InTemp",   "InHumi",    "OutTemp", "OutHumi", "RelPressure", "AbsPressure",
                                 "DewPoint", "HeatIndex", "Light",   "UV",      "UVI"};

const RecordSetCase kRecordSets[] = {
    {"Current", &ConsoleState::Current, AllKeys(), nullptr, {}},
    // The all-time maxima keep the time of the UV index, not of UV.
    {"MaxRecord", &ConsoleState::MaxRecord, kMaxKeys, "MaxRecordTime",
     QStringList(kMaxKeys).filter(QRegularExpression("^(?!UV$)"))},
    {"MinRecord", &ConsoleState::MinRecord, kMinKeys, "MinRecordTime", kMinKeys},
    {"DayMax", &ConsoleState::DayMax, kDayMaxKeys, "DayMaxTime", kDayMaxKeys},
    {"DayMin", &ConsoleState::DayMin, kMinKeys, "DayMinTime", kMinKeys},
};

QStringList Sorted(QStringList keys)
{
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

class LiveJson : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(console.Start()); }

    CommandRun RunLiveJson()
    {
        return RunCommand(&RunLive, {"--console", "127.0.0.1:" + QString::number(console.TcpPort()), "--json"});
    }

    static QJsonObject Object(const CommandRun& run)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_EQ(run.out.count(u'\n'), 1);
        return document.object();
    }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
};

TEST_F(LiveJson, EveryRecordSetHoldsTheConsolesValuesAndTimes)
{
    const QDateTime coldest(QDate(2021, 1, 9), QTime(6, 35));
    console.Modify([&coldest](ConsoleState& state) {
        ConsoleSettings::WriteStamp(state.Memory, 0x1A5, coldest); // the outdoor temperature's minimum
        state.DayMax.SetTime(OutTemp, 16, 45);
    });
    const CommandRun run = RunLiveJson();
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QJsonObject json = Object(run);
    const ConsoleState state = console.Snapshot();

    for (const RecordSetCase& set : kRecordSets) {
        SCOPED_TRACE(set.name);
        const QStringList& keys = set.keys;
        const QJsonObject values = json[set.name].toObject();
        EXPECT_EQ(Sorted(values.keys()), Sorted(keys));
        for (const QString& key : keys) {
            const std::optional<double> expected = (state.*set.items).Value(kItemOfKey.at(key));
            ASSERT_TRUE(expected) << key.toStdString();
            EXPECT_NEAR(values[key].toDouble(-1e9), *expected, 1e-3) << key.toStdString();
        }
        if (set.timeTable == nullptr)
            continue;
        const QJsonObject times = json[set.timeTable].toObject();
        EXPECT_EQ(Sorted(times.keys()), Sorted(set.timedKeys));
        for (const QString& key : set.timedKeys) {
            const QJsonValue time = times[key];
            if (set.items == &ConsoleState::DayMax || set.items == &ConsoleState::DayMin) {
                const ItemCode item = kItemOfKey.at(key);
                EXPECT_EQ(
                    time.toObject(),
                    (QJsonObject{{"Hour", (state.*set.items).Hour(item)}, {"Minute", (state.*set.items).Minute(item)}}))
                    << key.toStdString();
            } else {
                const bool coldestOne = set.items == &ConsoleState::MinRecord && key == "OutTemp";
                EXPECT_EQ(time.toString(), coldestOne ? "2021-01-09T06:35:00" : "2023-07-14T15:05:00")
                    << key.toStdString();
            }
        }
    }
}

TEST_F(LiveJson, SettingsHoldTheConsolesSettingsAndAlarmLimitsInBaseUnits)
{
    console.WriteMemory(ConsoleSettings::kAlarmSwitches, std::array<std::uint8_t, 3>{0xFF, 0xFF, 0xFF});
    const CommandRun run = RunLiveJson();
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    const QJsonObject settings = Object(run)["Settings"].toObject();

    const QJsonObject expected{
        {"InTempUnit", 0},
        {"PressureUnit", 0},
        {"WindUnit", 0},
        {"RainUnit", 0},
        {"LightUnit", 1},
        {"TimeZone", 0},
        {"IntervalValue", 5},
        {"IntervalUnit", 0},
        {"RainSeasonStart", 1},
        {"LcdContrast", 27},
        {"AlarmHour", 7},
        {"AlarmMinute", 0},
        {"AlarmTimeOn", false},
        {"AlarmHigh",
         QJsonObject{{"InTemp", 30},
                     {"InHumi", 80},
                     {"AbsPressure", 1040},
                     {"RelPressure", 1040},
                     {"OutTemp", 35},
                     {"OutHumi", 90},
                     {"Wind", 20},
                     {"Gust", 30},
                     {"HeatIndex", 40},
                     {"DewPoint", 25},
                     {"RainRate", 50},
                     {"RainDay", 50},
                     {"Light", 10000},
                     {"UV", 10}}},
        {"AlarmLow",
         QJsonObject{{"InTemp", 10},
                     {"InHumi", 30},
                     {"AbsPressure", 960},
                     {"RelPressure", 960},
                     {"OutTemp", -10},
                     {"OutHumi", 20},
                     {"WindChill", -15},
                     {"DewPoint", -5}}},
    };
    const QStringList switches
        = {"InTempHighOn",      "InTempLowOn",      "InHumiHighOn",    "InHumiLowOn",       "OutTempHighOn",
           "OutTempLowOn",      "OutHumiHighOn",    "OutHumiLowOn",    "RelPressureHighOn", "RelPressureLowOn",
           "AbsPressureHighOn", "AbsPressureLowOn", "WindHighOn",      "GustHighOn",        "DewPointHighOn",
           "DewPointLowOn",     "WindChillLowOn",   "HeatIndexHighOn", "RainRateHighOn",    "RainDayHighOn",
           "LightHighOn",       "UVIHighOn",        "StormAlarmOn",    "FlashFloodAlarmOn"};
    EXPECT_EQ(Sorted(settings.keys()), Sorted(expected.keys() + switches));
    for (const QString& key : expected.keys())
        EXPECT_EQ(settings[key], expected[key]) << key.toStdString();
    for (const QString& key : switches)
        EXPECT_EQ(settings[key], QJsonValue(true)) << key.toStdString();
}

TEST_F(LiveJson, EveryMissingMarkerIsNull)
{
    // One quantity per encoding the console marks missing in: signed and
    // unsigned words, a byte, four bytes; alarm limits and record stamps in memory.
    for (const ItemCode item : {InTemp, InHumi, AbsPressure, WindDirection, RainDay, UVI})
        console.SetMissing(item);
    console.Modify([](ConsoleState& state) { state.DayMax.SetMissing(OutTemp); });
    const std::pair<int, std::vector<std::uint8_t>> missingInMemory[] = {
        {0x102, {0xFF, 0xFF}},                   // high indoor temperature
        {0x106, {0xFF}},                         // high indoor humidity
        {0x116, {0xFF, 0x0F}},                   // high wind
        {0x126, {0xFF, 0xFF, 0xFF}},             // high light
        {0x129, {0xFF, 0xFF}},                   // high UV
        {0x170, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // when the indoor temperature's maximum was
    };
    for (const auto& [address, bytes] : missingInMemory)
        console.WriteMemory(address, bytes);

    const CommandRun run = RunLiveJson();
    ASSERT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    const QJsonObject json = Object(run);
    const QJsonObject high = json["Settings"]["AlarmHigh"].toObject();
    const std::pair<const char*, QJsonValue> nulls[] = {
        {"Current.InTemp", json["Current"]["InTemp"]},
        {"Current.InHumi", json["Current"]["InHumi"]},
        {"Current.AbsPressure", json["Current"]["AbsPressure"]},
        {"Current.WindDirection", json["Current"]["WindDirection"]},
        {"Current.RainDay", json["Current"]["RainDay"]},
        {"Current.UVI", json["Current"]["UVI"]},
        {"DayMax.OutTemp", json["DayMax"]["OutTemp"]},
        {"AlarmHigh.InTemp", high["InTemp"]},
        {"AlarmHigh.InHumi", high["InHumi"]},
        {"AlarmHigh.Wind", high["Wind"]},
        {"AlarmHigh.Light", high["Light"]},
        {"AlarmHigh.UV", high["UV"]},
        {"MaxRecordTime.InTemp", json["MaxRecordTime"]["InTemp"]},
    };
    for (const auto& [name, value] : nulls)
        EXPECT_TRUE(value.isNull()) << name;
    EXPECT_TRUE(json["Current"]["OutTemp"].isDouble());
}

TEST_F(LiveJson, AFailedReadFailsTheRunAndLeavesWhatWasNotReadNull)
{
    console.InjectFault({.kind = Fault::Kind::CloseConnection, .command = 0x05});
    const CommandRun run = RunLiveJson();
    EXPECT_EQ(run.exitCode, kExitFailure);
    const QJsonObject json = Object(run);
    EXPECT_NEAR(json["Current"]["OutTemp"].toDouble(), *console.Snapshot().Current.Value(OutTemp), 1e-3);
    for (const char* unread : {"MaxRecord", "MaxRecordTime", "DayMin", "Settings"})
        EXPECT_TRUE(json[unread].isNull()) << unread;
    EXPECT_TRUE(run.err.contains("records")) << run.err.toStdString();
}

} // namespace
