#include "station/Decoders.h"

#include "station/NoValue.h"
#include "station/OleDate.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// ---- Item lists --------------------------------------------------------

// How an item's value is encoded (high byte first) and which pattern means "no value".
enum class ItemEncoding { Signed16, Unsigned8, Unsigned16, Unsigned32 };

struct ItemFormat {
    ItemEncoding encoding;
    bool integer; // kept as a whole number (humidity, direction, UV index), else in tenths
};

// Time-stamped items repeat the code of their quantity plus this offset and
// carry the hour and the minute after the value.
constexpr int kStampedCodeOffset = 64;

std::optional<ItemFormat> FormatOfCode(int code)
{
    using enum ItemEncoding;
    if (code >= 1 && code <= 5)
        return ItemFormat{Signed16, false};
    switch (code) {
    case 6:
    case 7:
    case 23: return ItemFormat{Unsigned8, true};
    case 10: return ItemFormat{Unsigned16, true};
    case 8:
    case 9:
    case 11:
    case 12:
    case 22: return ItemFormat{Unsigned16, false};
    default: break;
    }
    if (code >= 13 && code <= 21)
        return ItemFormat{Unsigned32, false};
    return std::nullopt;
}

std::size_t ValueSize(ItemEncoding encoding)
{
    switch (encoding) {
    case ItemEncoding::Unsigned8: return 1;
    case ItemEncoding::Signed16:
    case ItemEncoding::Unsigned16: return 2;
    case ItemEncoding::Unsigned32: return 4;
    }
    return 0;
}

float Tenths(std::int64_t raw)
{
    return static_cast<float>(static_cast<double>(raw) / 10.0);
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

void StoreItemValue(const ItemFormat& format, std::span<const std::uint8_t> bytes, int code, DecodeArea& area)
{
    const std::uint32_t raw = BigEndian(bytes);
    const auto slot = static_cast<std::size_t>(code);
    bool missing = false;
    std::int64_t number = raw;
    switch (format.encoding) {
    case ItemEncoding::Signed16:
        missing = raw == 0x7FFF;
        number = static_cast<std::int16_t>(raw);
        break;
    case ItemEncoding::Unsigned8: missing = raw == 0xFF; break;
    case ItemEncoding::Unsigned16: missing = raw == 0xFFFF; break;
    case ItemEncoding::Unsigned32: missing = raw == 0x00FFFFFF; break;
    }
    if (format.integer)
        area.Integer[slot] = missing ? kNoValueInt : static_cast<std::int32_t>(number);
    else
        area.Value[slot] = missing ? kNoValue : Tenths(number);
}

// ---- Settings image ----------------------------------------------------

// Console memory is low byte first.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint8_t, kSettingsImageSize> image) : m_image(image) { }

    std::uint8_t Byte(int address) const { return m_image[static_cast<std::size_t>(address)]; }
    bool Bit(int address, int bit) const { return (Byte(address) >> bit & 1) != 0; }
    std::uint32_t Word(int address) const { return static_cast<std::uint32_t>(Byte(address) | Byte(address + 1) << 8); }
    std::uint32_t Word24(int address) const
    {
        return Word(address) | static_cast<std::uint32_t>(Byte(address + 2)) << 16;
    }
    std::int16_t Signed(int address) const { return static_cast<std::int16_t>(Word(address)); }

private:
    std::span<const std::uint8_t, kSettingsImageSize> m_image;
};

int FirstSetBit(std::uint8_t byte, std::initializer_list<std::pair<int, int>> bitToValue, int none)
{
    for (const auto& [bit, value] : bitToValue)
        if ((byte >> bit & 1) != 0)
            return value;
    return none;
}

// 0x7FFF is the console's "not set" for these words; the program keeps -1 for it.
std::int16_t SettingWord(const ImageReader& image, int address)
{
    return image.Word(address) == 0x7FFF ? std::int16_t{-1} : image.Signed(address);
}

float SignedOrNone(const ImageReader& image, int address)
{
    return image.Word(address) == 0xFFFF ? kNoValue : static_cast<float>(image.Signed(address));
}

std::int32_t HumidityOrNone(std::uint8_t byte)
{
    return byte == 0xFF ? kNoValueInt : byte;
}

void DecodeUnitsAndSwitches(const ImageReader& image, StationData& block)
{
    block.SetRawSetting(0x0C, image.Byte(0x0C));
    for (int address = 0x10; address <= 0x17; ++address)
        block.SetRawSetting(address, image.Byte(address));

    block.Setting0CIndex = FirstSetBit(image.Byte(0x0C), {{0, 1}, {1, 2}, {2, 3}}, 4);

    DownloadParams& units = block.Params;
    units.InTempUnit = image.Bit(0x10, 1) ? 1 : 0;
    units.LightUnit = FirstSetBit(image.Byte(0x10), {{2, 0}, {3, 1}}, 2);
    units.PressureUnit = FirstSetBit(image.Byte(0x10), {{5, 0}, {6, 1}}, 2);
    units.RainUnit = image.Bit(0x11, 5) ? 1 : 0;
    units.WindUnit = FirstSetBit(image.Byte(0x11), {{0, 1}, {1, 3}, {2, 2}, {3, 0}}, 4);
    block.LatitudeSouth = image.Bit(0x11, 6) ? 1 : 0;
    block.LongitudeWest = image.Bit(0x11, 7) ? 1 : 0;

    block.DstOn = image.Bit(0x14, 4) ? 1 : 0;
    block.RccOn = image.Bit(0x14, 5) ? 1 : 0;
    block.AlarmTimeOn = image.Bit(0x14, 6) ? 1 : 0;
    block.KeyToneOn = image.Bit(0x14, 7) ? 1 : 0;

    using Switch = std::uint8_t AlarmSwitches::*;
    static constexpr Switch kSwitchBits[3][8] = {
        {&AlarmSwitches::LightHighOn, &AlarmSwitches::UVIHighOn, &AlarmSwitches::InTempHighOn,
         &AlarmSwitches::InTempLowOn, &AlarmSwitches::InHumiHighOn, &AlarmSwitches::InHumiLowOn,
         &AlarmSwitches::OutTempHighOn, &AlarmSwitches::OutTempLowOn},
        {&AlarmSwitches::OutHumiHighOn, &AlarmSwitches::OutHumiLowOn, &AlarmSwitches::AbsPressureHighOn,
         &AlarmSwitches::AbsPressureLowOn, &AlarmSwitches::RelPressureHighOn, &AlarmSwitches::RelPressureLowOn,
         &AlarmSwitches::WindHighOn, &AlarmSwitches::GustHighOn},
        {&AlarmSwitches::WindChillLowOn, &AlarmSwitches::DewPointHighOn, &AlarmSwitches::DewPointLowOn,
         &AlarmSwitches::HeatIndexHighOn, &AlarmSwitches::RainRateHighOn, &AlarmSwitches::RainDayHighOn,
         &AlarmSwitches::StormAlarmOn, &AlarmSwitches::FlashFloodAlarmOn},
    };
    for (int byte = 0; byte < 3; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            block.Alarms.*kSwitchBits[byte][bit] = image.Bit(0x15 + byte, bit) ? 1 : 0;
}

void DecodeConsoleSettings(const ImageReader& image, StationData& block)
{
    block.RainSeasonStart = image.Byte(0x18);
    block.IntervalValue = image.Byte(0x19);
    block.IntervalUnit = image.Byte(0x1A);
    block.LcdContrast = image.Byte(0x1B);
    block.TimeZone = static_cast<std::int8_t>(image.Byte(0x1C));
    block.SettingByte1D = static_cast<std::int8_t>(image.Byte(0x1D));

    block.SettingWord23 = SettingWord(image, 0x23);
    block.SettingByte25 = static_cast<std::int8_t>(image.Byte(0x25));
    block.SettingWord26 = SettingWord(image, 0x26);
    block.SettingByte28 = static_cast<std::int8_t>(image.Byte(0x28));
    block.SettingWord29 = SettingWord(image, 0x29);
    block.SettingSigned29 = SignedOrNone(image, 0x29);
    block.SettingWord2B = SettingWord(image, 0x2B);
    block.SettingSigned2B = SignedOrNone(image, 0x2B);
    block.SettingWord2D = image.Word(0x2D) == 0x7FFF ? kNoValueInt : static_cast<std::int32_t>(image.Word(0x2D));
    block.SettingByte2F = image.Byte(0x2F) == 0xFF ? kNoValueInt : image.Byte(0x2F);
    block.SettingByte30 = image.Byte(0x30) == 0xFF ? kNoValueInt : image.Byte(0x30);
}

void DecodeAlarmLimits(const ImageReader& image, StationData& block)
{
    WeatherRecord& high = block.AlarmHigh;
    WeatherRecord& low = block.AlarmLow;
    const auto signedTenths = [&image](int address) { return Tenths(image.Signed(address)); };
    const auto tenthsOrNone = [&image](int address, std::uint32_t none, bool isSigned) {
        if (image.Word(address) == none)
            return kNoValue;
        return Tenths(isSigned ? image.Signed(address) : static_cast<std::int64_t>(image.Word(address)));
    };

    block.AlarmHour = image.Byte(0x100);
    block.AlarmMinute = image.Byte(0x101);
    high.InTemp = tenthsOrNone(0x102, 0xFFFF, true);
    low.InTemp = tenthsOrNone(0x104, 0xFFFF, true);
    high.InHumi = HumidityOrNone(image.Byte(0x106));
    low.InHumi = HumidityOrNone(image.Byte(0x107));
    high.AbsPressure = tenthsOrNone(0x108, 0xFFFF, false);
    low.AbsPressure = tenthsOrNone(0x10A, 0xFFFF, false);
    high.RelPressure = tenthsOrNone(0x10C, 0xFFFF, false);
    low.RelPressure = tenthsOrNone(0x10E, 0xFFFF, false);
    high.OutTemp = signedTenths(0x110);
    low.OutTemp = signedTenths(0x112);
    high.OutHumi = HumidityOrNone(image.Byte(0x114));
    low.OutHumi = HumidityOrNone(image.Byte(0x115));
    high.Wind = tenthsOrNone(0x116, 0x0FFF, false);
    high.Gust = tenthsOrNone(0x118, 0x0FFF, false);
    low.WindChill = signedTenths(0x11A);
    high.HeatIndex = signedTenths(0x11C);
    high.DewPoint = signedTenths(0x11E);
    low.DewPoint = signedTenths(0x120);
    high.RainRate = tenthsOrNone(0x122, 0xFFFF, false);
    high.RainDay = Tenths(image.Word(0x124));
    high.Light = image.Word24(0x126) == 0xFFFFFF ? kNoValue : Tenths(image.Word24(0x126));
    // The UV limit stays in the console's raw units.
    high.UV = image.Word(0x129) == 0xFFFF ? kNoValue : static_cast<float>(image.Word(0x129));
}

struct StampLocation {
    int address;
    ExtremeTimeTable StationData::*table;
    RecordIndex entry;
};

constexpr StampLocation kRecordStamps[] = {
    {0x170, &StationData::MaxRecordTime, IdxInTemp},      {0x175, &StationData::MinRecordTime, IdxInTemp},
    {0x17A, &StationData::MaxRecordTime, IdxInHumi},      {0x180, &StationData::MinRecordTime, IdxInHumi},
    {0x185, &StationData::MaxRecordTime, IdxAbsPressure}, {0x18A, &StationData::MinRecordTime, IdxAbsPressure},
    {0x18F, &StationData::MaxRecordTime, IdxRelPressure}, {0x194, &StationData::MinRecordTime, IdxRelPressure},
    {0x1A0, &StationData::MaxRecordTime, IdxOutTemp},     {0x1A5, &StationData::MinRecordTime, IdxOutTemp},
    {0x1AA, &StationData::MaxRecordTime, IdxOutHumi},     {0x1AF, &StationData::MinRecordTime, IdxOutHumi},
    {0x1B4, &StationData::MaxRecordTime, IdxWind},        {0x1B9, &StationData::MaxRecordTime, IdxGust},
    {0x1BE, &StationData::MinRecordTime, IdxWindChill},   {0x1C3, &StationData::MaxRecordTime, IdxHeatIndex},
    {0x1C8, &StationData::MaxRecordTime, IdxDewPoint},    {0x1CD, &StationData::MinRecordTime, IdxDewPoint},
    {0x1D2, &StationData::MaxRecordTime, IdxRainRate},    {0x1D7, &StationData::MaxRecordTime, IdxRainDay},
    {0x1DC, &StationData::MaxRecordTime, IdxRainWeek},    {0x1E1, &StationData::MaxRecordTime, IdxRainMonth},
    {0x1E6, &StationData::MaxRecordTime, IdxRainYear},    {0x1EB, &StationData::MaxRecordTime, IdxLight},
    {0x1F0, &StationData::MaxRecordTime, IdxUVI},
};

void DecodeRecordStamps(std::span<const std::uint8_t, kSettingsImageSize> image, StationData& block)
{
    for (const StampLocation& stamp : kRecordStamps)
        (block.*stamp.table)[stamp.entry].When
            = StampToDateTime(image.subspan(static_cast<std::size_t>(stamp.address)).first<5>());
}

} // namespace

bool DecodeItems(std::span<const std::uint8_t> buffer, std::size_t length, StationData& block)
{
    std::size_t position = 0;
    while (position < length) {
        if (position >= buffer.size())
            return false;
        const int code = buffer[position];
        const bool stamped = code > kStampedCodeOffset;
        const int quantity = stamped ? code - kStampedCodeOffset : code;
        const auto format = FormatOfCode(quantity);
        if (!format)
            return false;
        const std::size_t valueSize = ValueSize(format->encoding);
        const std::size_t itemSize = 1 + valueSize + (stamped ? 2 : 0);
        if (buffer.size() - position < itemSize)
            return false;
        StoreItemValue(*format, buffer.subspan(position + 1, valueSize), quantity, block.Decode);
        if (stamped) {
            const auto slot = static_cast<std::size_t>(quantity);
            block.Decode.Hour[slot] = buffer[position + 1 + valueSize];
            block.Decode.Minute[slot] = buffer[position + 2 + valueSize];
        }
        position += itemSize;
    }
    return true;
}

void DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize> image, StationData& block)
{
    const ImageReader reader(image);
    DecodeUnitsAndSwitches(reader, block);
    DecodeConsoleSettings(reader, block);
    DecodeAlarmLimits(reader, block);
    DecodeRecordStamps(image, block);
}

double StampToDateTime(std::span<const std::uint8_t, 5> stamp)
{
    return OleDate::FromParts(2000 + stamp[0], stamp[1], stamp[2], stamp[3], stamp[4]).value_or(0.0);
}

double HistoryStampToDateTime(std::span<const std::uint8_t, 6> stamp)
{
    return OleDate::FromParts(2000 + stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5]).value_or(0.0);
}

std::array<std::uint8_t, 5> DateTimeToStamp(double dateTime)
{
    const auto parts = OleDate::ToParts(dateTime);
    if (!parts)
        return {0x2F, 0xFF, 0xFF, 0xFF, 0xFF};
    // The year byte counts from 2000 and wraps like the console's.
    return {static_cast<std::uint8_t>((parts->year + 48) % 256), static_cast<std::uint8_t>(parts->month),
            static_cast<std::uint8_t>(parts->day), static_cast<std::uint8_t>(parts->hour),
            static_cast<std::uint8_t>(parts->minute)};
}

std::int32_t IntervalFromCode(int value, int unit)
{
    constexpr int kMinutesUnit = 0;
    constexpr int kSecondsUnit = 1;
    constexpr int kLongestMinutes = 240;
    if (unit == kMinutesUnit && value >= 0 && value <= kLongestMinutes)
        return value * 60;
    if (unit == kSecondsUnit && value >= 0 && value % 16 == 0)
        return value;
    return kInvalidInterval;
}
