#include "link/DiscoveryReply.h"

#include <algorithm>
#include <cstdint>
#include <span>

// A datagram on the discovery port, cut to the size the receiver keeps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DiscoveryReply::ConsoleName(std::span<const std::uint8_t>(data, std::min(size, DiscoveryReply::kMaxSize)));
    return 0;
}
