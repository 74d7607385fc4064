#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The console's 64 KiB of memory: settings image, history header and history
// pages. Multi-byte values in it are LOW byte first. Accesses past the end
// wrap around at 0x10000, as a 16-bit address does.
class ConsoleMemory {
public:
    static constexpr int kSize = 0x10000;

    ConsoleMemory();

    std::uint8_t Byte(int address) const;
    void SetByte(int address, std::uint8_t value);

    std::uint16_t Word(int address) const;
    void SetWord(int address, std::uint16_t value);

    std::vector<std::uint8_t> Read(int address, int count) const;
    void Write(int address, std::span<const std::uint8_t> bytes);
    void Fill(int address, int count, std::uint8_t value);

private:
    static std::size_t Index(int address);

    std::vector<std::uint8_t> m_bytes;
};
