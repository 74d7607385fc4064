#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// Room for the largest frame the console can send: the two 0xFF bytes plus
// what a one-byte length can count. Kept in place, so an exchange allocates nothing.
class FrameBytes {
public:
    static constexpr std::size_t kCapacity = 2 + 255;

    std::span<const std::uint8_t> Bytes() const { return {m_bytes.data(), m_size}; }
    std::size_t Size() const { return m_size; }
    std::span<std::uint8_t> Room() { return m_bytes; }

    void Clear() { m_size = 0; }
    void Resize(std::size_t size)
    {
        assert(size <= kCapacity);
        m_size = size;
    }
    void Append(std::uint8_t byte)
    {
        assert(m_size < kCapacity);
        m_bytes[m_size++] = byte;
    }
    void Append(std::span<const std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes)
            Append(byte);
    }
    void Append(std::initializer_list<std::uint8_t> bytes) { Append(std::span(bytes.begin(), bytes.size())); }

private:
    std::array<std::uint8_t, kCapacity> m_bytes{};
    std::size_t m_size = 0;
};
