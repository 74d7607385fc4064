#include "tools/simulator/ConsoleState.h"

#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemList.h"

#include <QDateTime>

namespace {

using enum ItemCode;

struct Reading {
    ItemCode code;
    double current, dayMax, dayMin, maxRecord, minRecord;
};

// Live value, today's extremes and all-time extremes of each quantity.
constexpr Reading kReadings[] = {
    {InTemp, 21.5, 22.4, 19.8, 29.6, 14.2},
    {OutTemp, 12.3, 15.1, 6.4, 34.8, -12.5},
    {DewPoint, 7.9, 9.0, 4.1, 21.3, -18.0},
    {WindChill, 12.3, 15.1, 5.2, 34.8, -19.4},
    {HeatIndex, 12.3, 15.1, 6.4, 38.2, -12.5},
    {InHumi, 44, 48, 41, 71, 28},
    {OutHumi, 74, 88, 61, 99, 18},
    {AbsPressure, 1004.2, 1006.0, 1002.9, 1031.7, 968.3},
    {RelPressure, 1016.8, 1018.6, 1015.5, 1044.3, 980.9},
    {WindDirection, 225, 0, 0, 0, 0},
    {Wind, 3.4, 8.2, 0.0, 24.6, 0.0},
    {Gust, 5.1, 12.7, 0.0, 33.1, 0.0},
    {RainRate, 0.0, 2.4, 0.0, 48.0, 0.0},
    {RainDay, 1.2, 1.2, 0.0, 52.3, 0.0},
    {RainWeek, 8.6, 8.6, 0.0, 97.4, 0.0},
    {RainMonth, 31.4, 31.4, 0.0, 188.2, 0.0},
    {RainYear, 402.7, 402.7, 0.0, 911.5, 0.0},
    {RainTotals, 1873.9, 0.0, 0.0, 0.0, 0.0},
    {Light, 18250.0, 52400.0, 0.0, 118000.0, 0.0},
    {UV, 154.0, 412.0, 0.0, 903.0, 0.0},
    {UVI, 2, 4, 0, 9, 0},
};

void Fill(ItemSet& set, std::uint8_t command, double Reading::*field)
{
    for (const ItemCode code : ItemList::ItemsOf(command)) {
        for (const Reading& reading : kReadings) {
            if (reading.code == code)
                set.Set(code, reading.*field);
        }
    }
}

} // namespace

const ItemSet* ConsoleState::SetAnsweredBy(std::uint8_t command) const
{
    switch (command) {
    case ItemList::kCurrent: return &Current;
    case ItemList::kMaxRecord: return &MaxRecord;
    case ItemList::kMinRecord: return &MinRecord;
    case ItemList::kDayMax: return &DayMax;
    case ItemList::kDayMin: return &DayMin;
    default: return nullptr;
    }
}

void ConsoleState::RestartDayExtremes(int hour, int minute)
{
    for (auto [set, command] : {std::pair{&DayMax, ItemList::kDayMax}, std::pair{&DayMin, ItemList::kDayMin}}) {
        for (const ItemCode code : ItemList::ItemsOf(command)) {
            if (const auto value = Current.Value(code))
                set->Set(code, *value);
            else
                set->SetMissing(code);
            set->SetTime(code, hour, minute);
        }
    }
}

void ConsoleState::TakeRainTotalsFromMemory()
{
    const auto tenths = ConsoleSettings::RainTotalTenths(Memory);
    const std::array codes{RainDay, RainWeek, RainMonth, RainYear, RainTotals};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (tenths[i] == 0xFFFF)
            Current.SetMissing(codes[i]);
        else
            Current.Set(codes[i], tenths[i] / 10.0);
    }
}

ConsoleState ConsoleState::Plausible()
{
    ConsoleState state;
    Fill(state.Current, ItemList::kCurrent, &Reading::current);
    Fill(state.MaxRecord, ItemList::kMaxRecord, &Reading::maxRecord);
    Fill(state.MinRecord, ItemList::kMinRecord, &Reading::minRecord);
    Fill(state.DayMax, ItemList::kDayMax, &Reading::dayMax);
    Fill(state.DayMin, ItemList::kDayMin, &Reading::dayMin);
    for (const ItemCode code : ItemList::ItemsOf(ItemList::kDayMax))
        state.DayMax.SetTime(code, 14, 20);
    for (const ItemCode code : ItemList::ItemsOf(ItemList::kDayMin))
        state.DayMin.SetTime(code, 5, 40);

    ConsoleSettings::WriteFactoryDefaults(state.Memory);
    ConsoleSettings::WriteRainTotals(state.Memory, 1.2, 8.6, 31.4, 402.7, 1873.9);
    const QDateTime recordsSince(QDate(2023, 7, 14), QTime(15, 5));
    // Eight stamps with a gap byte after the third, then seventeen in a row.
    for (const int offset : {0, 5, 10, 16, 21, 26, 31, 36})
        ConsoleSettings::WriteStamp(state.Memory, ConsoleSettings::kRecordStamps + offset, recordsSince);
    for (int stamp = 0; stamp < 17; ++stamp)
        ConsoleSettings::WriteStamp(state.Memory, 0x1A0 + 5 * stamp, recordsSince);
    HistoryRing(state.Memory).Erase();
    return state;
}
