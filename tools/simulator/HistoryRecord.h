#pragma once

#include <array>
#include <cstdint>
#include <optional>

// One history record as the console stores it, in base units; absent values
// are stored as the console's "no value" patterns. The time of a record is
// not in it: the page header and the interval give it.
struct HistoryRecord {
    static constexpr int kSize = 18;
    static constexpr std::uint32_t kOverflowStep = 65535; // what the overflow bit adds to the counter

    std::optional<double> InTemp;      // °C, -40.0..60.0 is what the console can hold sensibly
    std::optional<double> OutTemp;     // °C
    std::optional<int> InHumi;         // %
    std::optional<int> OutHumi;        // %
    std::optional<double> AbsPressure; // hPa
    std::optional<double> Wind;        // m/s, up to 51.0
    std::optional<double> Gust;        // m/s
    std::optional<int> WindDirection;  // degrees
    std::uint16_t RainCounter = 0;     // 0.1 mm steps
    bool RainOverflow = false;         // the counter has passed 65535
    std::optional<double> Light;       // lux
    std::optional<int> UV;             // the console's raw UV intensity

    // Sets counter and overflow bit from a running total in 0.1 mm steps (up to 131070).
    void SetRainTotal(std::uint32_t tenthsOfMm);

    std::array<std::uint8_t, kSize> Encode() const;
};
