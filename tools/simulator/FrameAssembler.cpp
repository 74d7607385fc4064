#include "tools/simulator/FrameAssembler.h"

#include "tools/simulator/TunnelFrame.h"

void FrameAssembler::Append(std::span<const std::uint8_t> bytes)
{
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> FrameAssembler::NextFrame()
{
    constexpr std::size_t kShortestLength = 4; // command, two length bytes, checksum
    while (m_pending.size() >= TunnelFrame::kHeaderSize) {
        const bool atStart = m_pending[0] == 0xFF && m_pending[1] == 0xFF;
        const std::size_t length = static_cast<std::size_t>(m_pending[3] << 8 | m_pending[4]);
        if (!atStart || length < kShortestLength) {
            m_pending.erase(m_pending.begin());
            continue;
        }
        if (m_pending.size() < length + 2)
            return std::nullopt;
        std::vector<std::uint8_t> frame(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(length + 2));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(length + 2));
        return frame;
    }
    return std::nullopt;
}
