#pragma once

#include "station/AlarmSwitches.h"
#include "station/DecodeArea.h"
#include "station/DownloadParams.h"
#include "station/ExtremeTime.h"
#include "station/HistoryDownloadState.h"
#include "station/WeatherRecord.h"

#include <array>
#include <cstdint>

class CUSBDrive;
class CRecordStore;

// Everything the program knows about the console: readings, records and their
// times, alarm limits and switches, settings and units, and the history
// download position. A plain value: copies are independent, except for the
// two references to the document's drive and record store, which every copy
// carries along.
struct StationData {
    StationData();

    WeatherRecord Current;
    WeatherRecord MaxRecord;
    WeatherRecord MinRecord;
    WeatherRecord DayMax;
    WeatherRecord DayMin;
    WeatherRecord AlarmHigh;
    WeatherRecord AlarmLow;

    ExtremeTimeTable MaxRecordTime;
    ExtremeTimeTable MinRecordTime;
    ExtremeTimeTable DayMaxTime;
    ExtremeTimeTable DayMinTime;

    AlarmSwitches Alarms;

    std::int32_t AlarmHour = 0;
    std::int32_t AlarmMinute = 0;
    std::int32_t AlarmTimeOn = 0;

    DownloadParams Params;

    // Console settings, named after their console memory address.
    std::int16_t SettingWord23 = 0;
    std::int16_t SettingWord26 = 0;
    std::int16_t SettingByte25 = 0;
    std::int16_t SettingByte28 = 0;
    std::int16_t SettingWord29 = 0;
    std::int16_t SettingWord2B = 0;
    std::int32_t SettingWord2D = 0;
    std::int32_t SettingByte2F = 0;
    std::int32_t SettingByte30 = 0;
    std::int32_t IntervalValue = 0;
    std::int32_t IntervalUnit = 0;
    std::int32_t TimeZone = 0;
    std::int32_t SettingByte1D = 0;

    float LiveRelPressure = 0.0F;
    float LiveAbsPressure = 0.0F;

    // Not owned: the document's objects, shared by every copy.
    CUSBDrive* Drive = nullptr;
    CRecordStore* Store = nullptr;

    HistoryDownloadState Download;
    std::int32_t SettingsReadBusy = 0;

    std::uint8_t SkipRainWrite = 0;

    // Console memory bytes 0x0C and 0x10..0x17 as last read.
    static constexpr int kRawSettingsSize = 9;
    std::array<std::uint8_t, kRawSettingsSize> RawSettings{};
    // Index into RawSettings of console memory address 0x10 + n.
    static constexpr int RawIndex(int address) { return address == 0x0C ? 0 : address - 0x10 + 1; }
    std::uint8_t RawSetting(int address) const { return RawSettings[static_cast<std::size_t>(RawIndex(address))]; }
    void SetRawSetting(int address, std::uint8_t value)
    {
        RawSettings[static_cast<std::size_t>(RawIndex(address))] = value;
    }

    std::int32_t Setting0CIndex = 0;
    std::int32_t RainSeasonStart = 0;
    std::int32_t LcdContrast = 0;

    std::uint8_t DstOn = 0;
    std::uint8_t KeyToneOn = 0;
    std::uint8_t RccOn = 0;
    std::int32_t LatitudeSouth = 0;
    std::int32_t LongitudeWest = 0;

    float SettingSigned29 = 0.0F;
    float SettingSigned2B = 0.0F;

    DecodeArea Decode;

    std::uint8_t IntervalChanged = 0; // the settings dialog changed bytes 0x19/0x1A
};

// Copies every field of source into target, the references included.
void CopyStationData(StationData& target, const StationData& source);
