#include "station/Decoders.h"

#include <array>
#include <cstdint>
#include <span>

namespace {

// How much of each answer's item list the reader decodes: current readings,
// all-time maxima and minima, daily maxima and minima.
constexpr std::array<std::size_t, 5> kDecodedLengths = {74, 63, 20, 71, 38};

} // namespace

// The item list of each of the five read answers, decoded from the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> items(data, size);
    for (const std::size_t length : kDecodedLengths) {
        StationData block;
        DecodeItems(items, length, block);
    }
    StationData whole;
    DecodeItems(items, items.size(), whole);
    return 0;
}
