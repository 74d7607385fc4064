#include "AlarmConsole.h"
#include "CaseName.h"
#include "EnglishTexts.h"
#include "ScriptedBoxes.h"
#include "link/SilentView.h"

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
#include <ostream>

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
        DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize>(image.data(), kSettingsImageSize), block);
        return block;
    }

    // Save, confirmed, and the job's "Success" waited for.
    void SaveAndWait(const QDialog& dialog)
    {
        const std::size_t shownBefore = boxes.Shown().size();
        boxes.Answer(BoxResult::Ok);
        boxes.Answer(BoxResult::Ok);
        FindControl<QPushButton>(&dialog, kSaveButtonId)->click();
        jobs->WaitForAll();
        ASSERT_EQ(boxes.Shown().size(), shownBefore + 2);
        EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Success"));
    }

    int Word(int address) const
    {
        const std::vector<std::uint8_t> bytes = console.ReadMemory(address, 2);
        return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    }

    void SetWord(int address, int value)
    {
        console.WriteMemory(address,
                            std::vector<std::uint8_t>{static_cast<std::uint8_t>(value & 0xFF),
                                                      static_cast<std::uint8_t>(value >> 8 & 0xFF)});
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
        const std::vector<std::uint8_t> settings = {0x22, 0x08, 0x04, 0x24, 0x42 | 0x80, 0, 0, 0, 3, 5, 0, 27, 2};
        console.WriteMemory(0x10, settings);
        console.ResetCounters();
        opened = ReadConsole();
    }

    StationData opened;
};

TEST_F(SettingsWrites, UnchangedIntervalIsThreeWritesWithOnlyTheChosenUnitsChanged)
{
    const CSetting dialog(opened, boxes, *jobs, EnglishTexts());
    FindControl<QComboBox>(&dialog, CSetting::PressureUnitList)->setCurrentIndex(UnitCode::MillimetreOfMercury);
    FindControl<QComboBox>(&dialog, CSetting::WindUnitList)->setCurrentIndex(UnitCode::MilesPerHour);
    SaveAndWait(dialog);

    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 3);
    const std::vector<std::uint8_t> memory = console.ReadMemory(0x10, 13);
    EXPECT_EQ(memory[0], 0x02 | 0x80); // °F and no light bit kept; of the pressure bits only mmhg
    EXPECT_EQ(memory[1], 0x02);        // of the wind bits only mph
    EXPECT_EQ(memory[2], 0x04);        // DAY
    EXPECT_EQ(memory[3], 0x24);        // wind chill, wind speed
    EXPECT_EQ(memory[4], 0x42 | 0x80); // alarm time bit kept, key tone on
    EXPECT_EQ(memory[8], 3);           // rain season
    EXPECT_EQ(memory[9], 5);           // the interval stays
    EXPECT_EQ(memory[12], 2);          // time zone
}

TEST_F(SettingsWrites, ChangedIntervalWritesFourBytesWithTheContrast)
{
    const CSetting dialog(opened, boxes, *jobs, EnglishTexts());
    FindControl<QRadioButton>(&dialog, CSetting::SecondsButton)->click();
    FindControl<QComboBox>(&dialog, CSetting::SecondIntervalList)->setCurrentIndex(2); // 48 seconds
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
    Type(dialog, CAlarm::InTempHighEdit, "77");          // 25.0 °C
    Type(dialog, CAlarm::InTempLowEdit, "-40");          // -40.0 °C
    Type(dialog, CAlarm::RelPressureHighEdit, "29.92");  // 1013.2 hPa
    Type(dialog, CAlarm::AbsPressureHighEdit, "14.765"); // 500.0 hPa
    Type(dialog, CAlarm::AbsPressureLowEdit, "14.765");  // a high limit below the low one is refused
    Type(dialog, CAlarm::WindHighEdit, "22.4");          // 10.0 m/s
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
    Type(dialog, CAlarm::WindHighEdit, "12");
    SaveAndWait(dialog);
    EXPECT_EQ(Word(0x116), 326);
}

// A console in one set of units, its limits chosen so that none survives
// being rebuilt from its rounded text (1010.0 hPa in inHg comes back as
// 1010.2, 10.0 mm in inches as 9.9, 20.0 m/s in Beaufort as 20.7, a raw UV
// of 100 as 99); or with the limits the console marks as missing.
struct RoundTripCase {
    const char* name;
    std::uint8_t temperatureLightPressure; // byte 0x10
    std::uint8_t windRain;                 // byte 0x11
    bool missingLimits;
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class SavedUnchanged : public DialogConsoleWrites, public testing::WithParamInterface<RoundTripCase> {
protected:
    void SetUp() override
    {
        DialogConsoleWrites::SetUp();
        const RoundTripCase& c = GetParam();
        console.WriteMemory(0x10,
                            std::vector<std::uint8_t>{c.temperatureLightPressure, c.windRain, 0x80, 0x11,
                                                      0x40 | 0x10 | 0x01, 0x25, 0x81, 0x19});
        console.WriteMemory(0x100, std::vector<std::uint8_t>{7, 30});
        for (const auto& [address, value] : {std::pair{0x102, 303},
                                             {0x104, 101},
                                             {0x108, 10100},
                                             {0x10A, 9800},
                                             {0x10C, 10133},
                                             {0x10E, 10011},
                                             {0x110, 357},
                                             {0x112, -103},
                                             {0x116, 200},
                                             {0x118, 150},
                                             {0x11A, -53},
                                             {0x11C, 401},
                                             {0x11E, 203},
                                             {0x120, -51},
                                             {0x122, 100},
                                             {0x124, 100},
                                             {0x129, 100}})
            SetWord(address, value);
        console.WriteMemory(0x126, std::vector<std::uint8_t>{0xA0, 0x86, 0x01}); // 10000.0 lux
        if (c.missingLimits) {
            for (const int address : {0x102, 0x104, 0x122, 0x129})
                SetWord(address, 0xFFFF);
            for (const int address : {0x116, 0x118})
                SetWord(address, 0x0FFF);
            console.WriteMemory(0x126, std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF});
        }
        console.ResetCounters();
    }
};

TEST_P(SavedUnchanged, TwiceLeavesTheConsoleMemoryAsItWas)
{
    const std::vector<std::uint8_t> before = console.ReadMemory(0x0000, 0x130);
    for (int save = 0; save < 2; ++save) {
        SaveAndWait(CAlarm(ReadConsole(), boxes, *jobs, EnglishTexts()));
        SaveAndWait(CSetting(ReadConsole(), boxes, *jobs, EnglishTexts()));
    }
    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 2 * (2 + 3));
    const std::vector<std::uint8_t> after = console.ReadMemory(0x0000, 0x130);
    for (std::size_t address = 0; address < before.size(); ++address)
        EXPECT_EQ(after[address], before[address]) << "at 0x" << std::hex << address;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedUnchanged,
    testing::Values(
        RoundTripCase{"CelsiusFootCandleHectopascalMetresPerSecondMillimetre", 0x04 | 0x20, 0x08, false},
        RoundTripCase{"FahrenheitLuxInchOfMercuryKilometresPerHourInch", 0x02 | 0x08 | 0x40, 0x01 | 0x20, false},
        RoundTripCase{"CelsiusWattsMillimetreOfMercuryKnotMillimetre", 0x10 | 0x80, 0x04, false},
        RoundTripCase{"FahrenheitFootCandleHectopascalMilesPerHourInch", 0x02 | 0x04 | 0x20, 0x02 | 0x20, false},
        RoundTripCase{"CelsiusLuxInchOfMercuryBeaufortMillimetre", 0x08 | 0x40, 0x10, false},
        RoundTripCase{"MissingLimitsInInchesAndBeaufort", 0x02 | 0x08 | 0x40, 0x10 | 0x20, true}),
    CaseName());

struct RefusedCase {
    const char* name;
    int temperature, pressure, wind;
    int editId;
    const char* entered;
    const char* warning;

    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedAlarms : public AlarmWrites, public testing::WithParamInterface<RefusedCase> { };

TEST_P(RefusedAlarms, SendNothingAndNameTheFieldAndItsRange)
{
    const RefusedCase& c = GetParam();
    console.ResetCounters();
    const CAlarm dialog(InUnits(c.temperature, c.pressure, c.wind), boxes, *jobs, EnglishTexts());
    Type(dialog, c.editId, c.entered);
    boxes.Answer(BoxResult::Ok);
    FindControl<QPushButton>(&dialog, kSaveButtonId)->click();
    jobs->WaitForAll();
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, QString::fromLatin1(c.warning));
    EXPECT_EQ(console.ExchangeCount(kMemoryWrite), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAlarms,
    testing::Values(RefusedCase{"HumidityZero", 0, 0, 0, CAlarm::InHumiHighEdit, "0",
                                "Indoor Humidity High  Range of values: 1 to 99"},
                    RefusedCase{"HumidityHundred", 0, 0, 0, CAlarm::OutHumiHighEdit, "100",
                                "Outdoor Humidity High  Range of values: 1 to 99"},
                    RefusedCase{"Celsius60Point1", 0, 0, 0, CAlarm::InTempHighEdit, "60.1",
                                "Indoor Temperature High  Range of values: -40 to 60"},
                    RefusedCase{"Inches14Point7", 0, UnitCode::InchOfMercury, 0, CAlarm::RelPressureLowEdit, "14.7",
                                "Relative Pressure Low  Range of values: 14.765 to 32.483"},
                    RefusedCase{"Beaufort13", 0, 0, UnitCode::Beaufort, CAlarm::WindHighEdit, "13",
                                "Wind Speed  Range of values: 0 to 12"},
                    RefusedCase{"UvIndex16", 0, 0, 0, CAlarm::UVHighEdit, "16", "UVI  Range of values: 0 to 15"}),
    CaseName());

} // namespace
