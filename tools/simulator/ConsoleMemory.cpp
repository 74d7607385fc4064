#include "tools/simulator/ConsoleMemory.h"

ConsoleMemory::ConsoleMemory() : m_bytes(kSize, 0)
{
}

std::uint8_t ConsoleMemory::Byte(int address) const
{
    return m_bytes[Index(address)];
}

void ConsoleMemory::SetByte(int address, std::uint8_t value)
{
    m_bytes[Index(address)] = value;
}

std::uint16_t ConsoleMemory::Word(int address) const
{
    return static_cast<std::uint16_t>(Byte(address) | (Byte(address + 1) << 8));
}

void ConsoleMemory::SetWord(int address, std::uint16_t value)
{
    SetByte(address, static_cast<std::uint8_t>(value));
    SetByte(address + 1, static_cast<std::uint8_t>(value >> 8));
}

std::vector<std::uint8_t> ConsoleMemory::Read(int address, int count) const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes.push_back(Byte(address + i));
    return bytes;
}

void ConsoleMemory::Write(int address, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        SetByte(address + static_cast<int>(i), bytes[i]);
}

void ConsoleMemory::Fill(int address, int count, std::uint8_t value)
{
    for (int i = 0; i < count; ++i)
        SetByte(address + i, value);
}

std::size_t ConsoleMemory::Index(int address)
{
    return static_cast<std::size_t>(address) & (kSize - 1);
}
