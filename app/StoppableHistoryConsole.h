#pragma once

#include "store/HistoryConsole.h"

#include <stop_token>

// The history download's console reads, refused once the program is closing:
// the download then stops early and stores nothing, instead of walking the
// rest of the console's memory first.
class StoppableHistoryConsole : public HistoryConsole {
public:
    StoppableHistoryConsole(HistoryConsole& console, std::stop_token stop)
        : m_console(console), m_stop(std::move(stop))
    {
    }

    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) override
    {
        return !m_stop.stop_requested() && m_console.ReadMemoryHeader(image);
    }

    bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t> block) override
    {
        return !m_stop.stop_requested() && m_console.ReadHistoryBlock(address, block);
    }

private:
    HistoryConsole& m_console;
    std::stop_token m_stop;
};
