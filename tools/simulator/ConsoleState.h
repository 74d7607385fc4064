#pragma once

#include "tools/simulator/ConsoleMemory.h"
#include "tools/simulator/ItemSet.h"

#include <QString>

#include <cstdint>

// Everything the console knows: its memory (settings image, history header
// and pages) and the five sets of readings its item lists are made from.
struct ConsoleState {
    ConsoleMemory Memory;
    ItemSet Current;   // live readings, command 0x04
    ItemSet MaxRecord; // all-time maxima, 0x05
    ItemSet MinRecord; // all-time minima, 0x06
    ItemSet DayMax;    // today's maxima with hour and minute, 0x07
    ItemSet DayMin;    // today's minima with hour and minute, 0x08
    QString Name = QStringLiteral("Skyrill Sim");

    // The set a read command answers from; nullptr for other commands.
    const ItemSet* SetAnsweredBy(std::uint8_t command) const;

    // Today's extremes restart from the live readings, stamped with this time of day.
    void RestartDayExtremes(int hour, int minute);
    // The live rain totals become those the memory keeps: what a write of
    // the totals changes is what the console reports from then on.
    void TakeRainTotalsFromMemory();

    // A console that has run for a while: plausible readings, extremes and
    // rain totals, factory settings, and an empty history memory.
    static ConsoleState Plausible();
};
