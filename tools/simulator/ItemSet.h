#pragma once

#include "tools/simulator/ItemCode.h"

#include <array>
#include <cstdint>
#include <optional>

// One set of readings as the console keeps it for an item list: a value in
// base units per item code (°C, %, hPa, m/s, mm, lux, degrees; UV intensity as
// the console reports it), absent when the sensor has nothing, and for daily
// extremes the hour and minute they happened. Starts with every value absent.
class ItemSet {
public:
    void Set(ItemCode code, double value);
    void SetMissing(ItemCode code);
    std::optional<double> Value(ItemCode code) const;

    void SetTime(ItemCode code, int hour, int minute);
    std::uint8_t Hour(ItemCode code) const;
    std::uint8_t Minute(ItemCode code) const;

private:
    struct Slot {
        std::optional<double> value;
        std::uint8_t hour = 0;
        std::uint8_t minute = 0;
    };
    const Slot& SlotOf(ItemCode code) const;
    Slot& SlotOf(ItemCode code);

    std::array<Slot, kLastItemCode + 1> m_slots{};
};
