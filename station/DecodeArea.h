#pragma once

#include <array>
#include <cstdint>

// Where the item-list decoder puts what it read: one slot per item code 1..23
// (index = code), and the hour and minute that time-stamped items carry. The
// read operations copy from here into the records they fill.
struct DecodeArea {
    static constexpr int kFirstCode = 1;
    static constexpr int kLastCode = 23;

    std::array<float, kLastCode + 1> Value{};          // float items
    std::array<std::int32_t, kLastCode + 1> Integer{}; // humidities, wind direction, UV index
    std::array<std::uint8_t, kLastCode + 1> Hour{};
    std::array<std::uint8_t, kLastCode + 1> Minute{};
};
