#include "AlarmConsole.h"
#include "CaseName.h"
#include "EnglishTexts.h"
#include "ScriptedBoxes.h"
#include "SilentView.h"

#include "config/CSetting.h"
#include "link/ConsoleJobs.h"
#include "link/StationLink.h"
#include "resources/ControlId.h"
#include "station/Decoders.h"
#include "station/SharedStationData.h"
#include "station/Units.h"
#include "config/CAlarm.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

constexpr std::uint8_t kMemoryWrite = 0x03;

// The settings and alarm dialogs writing through the program's jobs to a
// simulated console on loopback.
class DialogConsoleWrites : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(console.Start());
        link = std::make_unique<StationLink>(LinkOptions{.consolePort = console.TcpPort()});
        link->Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(link->ConnectStation());
        jobs = std::make_unique<ConsoleJobs>(JobEnvironment{.link = *link,
                                                            .station = station,
                                                            .boxes = boxes,
                                                            .view = view,
                                                            .requestLiveRead = [] {},
                                                            .successText = QStringLiteral("Success"),
                                                            .failureText = QStringLiteral("Failure"),
                                                            .busyPoll = std::chrono::milliseconds(1)});
    }

    // The station data as the program would have read it from the console.
    StationData ReadConsole() const
    {
        const std::vector<std::uint8_t> image = console.ReadMemory(0x0000, kSettingsImageSize);
        StationData block;
        DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize>(image.data(), kSettingsImageSize),
                            block);
        return block;
    }

    // Save, confirmed, and the job's "Success" waited for.
    void SaveAndWait(const QDialog& dialog)
    {
        boxes.Answer(BoxResult::Ok);
        boxes.Answer(BoxResult::Ok);
        FindControl<QPushButton>(&dialog, 1)->click();
        jobs->WaitForAll();
        ASSERT_EQ(boxes.Shown().size(), 2U);
        EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Success"));
    }

    int Word(int address) const
    {
        const std::vector<std::uint8_t> bytes = console.ReadMemory(address, 2);
        return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    }

    static void Type(const QDialog& dialog, int id, const char* text)
    {
        FindControl<QLineEdit>(&dialog, id)->setText(QString::fromLatin1(text));
    }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    SharedStationData station;
    ScriptedBoxes boxes;
    SilentView view;
    std::unique_ptr<StationLink> link;
    std::unique_ptr<ConsoleJobs> jobs; // ends before the link it uses
};

class SettingsWrites : public DialogConsoleWrites {
protected:
    void SetUp() override
    {
        DialogConsoleWrites::SetUp();
        // Five minutes, contrast 27, and the alarm time switch on in byte 0x14.
        const std::vector<std::uint8_t> settings = {0x22, 0x08, 0x04, 0x24, 0x42 | 0x80, 0, 0, 0,
                                                    3,    5,    0,    27,   2};
        console.WriteMemory(0x10, settings);
        console.ResetCounters();
        opened = ReadConsole();
    }

    StationData opened;
};

TEST_F(SettingsWrites, UnchangedIntervalIsThreeWritesOfTheRebuiltBytes)
{
    const CSetting dialog(opened, boxes, *jobs, EnglishTexts());
    FindControl<QComboBox>(&dialog, 1008)->setCurrentIndex(UnitCode::MillimetreOfMercury);
    FindControl<QComboBox>(&dialog, 1009)->setCurrentIndex(UnitCode::MilesPerHour);
    SaveAndWait(dialog);

    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 3);
    const std::vector<std::uint8_t> memory = console.ReadMemory(0x10, 13);
    EXPECT_EQ(memory[0], 0x02 | 0x10 | 0x80); // °F and W/m² kept; of the pressure bits only mmhg
    EXPECT_EQ(memory[1], 0x02);               // of the wind bits only mph
    EXPECT_EQ(memory[2], 0x04);               // DAY
    EXPECT_EQ(memory[3], 0x24);               // wind chill, wind speed
    EXPECT_EQ(memory[4], 0x42 | 0x80);        // alarm time bit kept, key tone on
    EXPECT_EQ(memory[8], 3);                  // rain season
    EXPECT_EQ(memory[9], 5);                  // the interval stays
    EXPECT_EQ(memory[12], 2);                 // time zone
}

TEST_F(SettingsWrites, ChangedIntervalWritesFourBytesWithTheContrast)
{
    const CSetting dialog(opened, boxes, *jobs, EnglishTexts());
    FindControl<QRadioButton>(&dialog, 1258)->click();
    FindControl<QComboBox>(&dialog, 1259)->setCurrentIndex(2); // 48 seconds
    SaveAndWait(dialog);

    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 3);
    EXPECT_EQ(console.ReadMemory(0x18, 4), (std::vector<std::uint8_t>{3, 48, 1, 27}));
}

class AlarmWrites : public DialogConsoleWrites {
protected:
    StationData InUnits(int temperature, int pressure, int wind) const
    {
        StationData block = ConsoleWithAlarmLimits();
        block.Params.InTempUnit = temperature;
        block.Params.PressureUnit = pressure;
        block.Params.WindUnit = wind;
        return block;
    }
};

TEST_F(AlarmWrites, LimitsInFahrenheitInchesAndMphLandInConsoleUnits)
{
    const CAlarm dialog(InUnits(UnitCode::Fahrenheit, UnitCode::InchOfMercury, UnitCode::MilesPerHour), boxes, *jobs,
                        EnglishTexts());
    Type(dialog, 1103, "77");    // 25.0 °C
    Type(dialog, 1055, "-40");   // -40.0 °C
    Type(dialog, 1069, "29.92"); // 1013.2 hPa
    Type(dialog, 1073, "14.765"); // 500.0 hPa
    Type(dialog, 1009, "22.4");  // 10.0 m/s
    SaveAndWait(dialog);

    EXPECT_EQ(Word(0x102), 250);
    EXPECT_EQ(Word(0x104), -400);
    EXPECT_EQ(Word(0x10C), 10132);
    EXPECT_EQ(Word(0x108), 5000);
    EXPECT_EQ(Word(0x116), 100);
    EXPECT_EQ(console.MemoryByte(0x106), 80); // humidity as it was
    EXPECT_EQ(console.ReadMemory(0x100, 2), (std::vector<std::uint8_t>{7, 30}));
}

TEST_F(AlarmWrites, BeaufortTwelveIsTheLowerBoundOfItsClass)
{
    const CAlarm dialog(InUnits(0, 0, UnitCode::Beaufort), boxes, *jobs, EnglishTexts());
    Type(dialog, 1009, "12");
    SaveAndWait(dialog);
    EXPECT_EQ(Word(0x116), 369);
}

struct RefusedCase {
    const char* name;
    int temperature, pressure, wind;
    int editId;
    const char* entered;
    const char* warning;
};

class RefusedAlarms : public AlarmWrites, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAlarms, SendNothingAndNameTheRange)
{
    const RefusedCase& c = GetParam();
    console.ResetCounters();
    const CAlarm dialog(InUnits(c.temperature, c.pressure, c.wind), boxes, *jobs, EnglishTexts());
    Type(dialog, c.editId, c.entered);
    boxes.Answer(BoxResult::Ok);
    FindControl<QPushButton>(&dialog, 1)->click();
    jobs->WaitForAll();
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, QString::fromLatin1(c.warning));
    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAlarms, testing::Values(
    RefusedCase{"HumidityZero", 0, 0, 0, 1047, "0", "Humidity  Range of values: 1 to 99"},
    RefusedCase{"HumidityHundred", 0, 0, 0, 1098, "100", "Humidity  Range of values: 1 to 99"},
    RefusedCase{"Celsius60Point1", 0, 0, 0, 1103, "60.1", "Temperature  Range of values: -40 to 60"},
    RefusedCase{"Inches14Point7", 0, UnitCode::InchOfMercury, 0, 1071, "14.7",
                "Pressure  Range of values: 14.765 to 32.483"},
    RefusedCase{"Beaufort13", 0, 0, UnitCode::Beaufort, 1009, "13", "Wind  Range of values: 0 to 12"},
    RefusedCase{"UvIndex16", 0, 0, 0, 1241, "16", "UVI  Range of values: 0 to 15"}),
    CaseName());

} // namespace
