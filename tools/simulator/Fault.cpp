#include "tools/simulator/Fault.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kLengthLowByte = 4;
} // namespace

void Fault::DisturbInner(std::vector<std::uint8_t>& inner) const
{
    if (kind == Kind::WrongCommand)
        inner[0] = static_cast<std::uint8_t>(inner[0] + 1);
    else if (kind == Kind::AddressLowByteFirst && inner.size() >= 3)
        std::swap(inner[1], inner[2]);
}

void Fault::DisturbFrame(std::vector<std::uint8_t>& frame) const
{
    if (kind == Kind::LongerDeclaredLength)
        frame[kLengthLowByte] = static_cast<std::uint8_t>(frame[kLengthLowByte] + extraLength);
}

std::vector<std::vector<std::uint8_t>> Fault::Cut(const std::vector<std::uint8_t>& frame) const
{
    if (kind != Kind::Pieces)
        return {frame};
    std::vector<std::vector<std::uint8_t>> pieces;
    std::size_t start = 0;
    for (const int cut : splitAt) {
        const auto end = static_cast<std::size_t>(std::clamp<int>(cut, 0, static_cast<int>(frame.size())));
        if (end <= start)
            continue;
        pieces.emplace_back(frame.begin() + static_cast<std::ptrdiff_t>(start),
                            frame.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    if (start < frame.size())
        pieces.emplace_back(frame.begin() + static_cast<std::ptrdiff_t>(start), frame.end());
    return pieces;
}
