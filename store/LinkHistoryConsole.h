#pragma once

#include "link/StationLink.h"
#include "store/HistoryConsole.h"

// The history download's reads over the console link.
class LinkHistoryConsole : public HistoryConsole {
public:
    LinkHistoryConsole(StationLink& link, ConsoleReader& reader) : m_link(link), m_reader(reader) { }

    [[nodiscard]] bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) override
    {
        return m_reader.ReadMemoryHeader(image);
    }

    [[nodiscard]] bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t> block) override
    {
        if (block.size() == kHistoryBlockSize)
            return m_reader.ReadHistoryBlock(address, block.first<kHistoryBlockSize>());
        return m_link.Connection().ReadMemory(address, block); // the shorter block at the end of memory
    }

private:
    StationLink& m_link;
    ConsoleReader& m_reader;
};
