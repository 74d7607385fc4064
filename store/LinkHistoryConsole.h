#pragma once

#include "store/HistoryConsole.h"

// The history download's reads over the console link.
class LinkHistoryConsole : public HistoryConsole {
public:
    explicit LinkHistoryConsole(ConsoleReader& reader)
        : m_reader(reader)
    {
    }

    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) override
    {
        return m_reader.ReadMemoryHeader(image);
    }

    bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t, kHistoryBlockSize> block) override
    {
        return m_reader.ReadHistoryBlock(address, block);
    }

private:
    ConsoleReader& m_reader;
};
