#include "link/FrameBytes.h"
#include "link/Frames.h"
#include "link/Responses.h"
#include "station/Decoders.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <span>
#include <vector>

// What the console sends on the TCP link, read the way the connection reads
// it: a header, the size it declares, then the frame in the link's fixed
// room; each frame checked as the answer to every command the program sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The memory read the answers are checked against.
    const auto address = input.ConsumeIntegral<std::uint16_t>();
    const auto count = input.ConsumeIntegral<std::uint8_t>();
    const std::vector<std::uint8_t> received = input.ConsumeRemainingBytes<std::uint8_t>();

    std::span<const std::uint8_t> rest(received);
    while (rest.size() >= Responses::kHeaderSize) {
        const auto frameSize = Responses::FrameSize(rest.first(Responses::kHeaderSize));
        if (!frameSize || *frameSize > rest.size())
            break;
        FrameBytes frame;
        frame.Append(rest.first(*frameSize));
        rest = rest.subspan(*frameSize);

        for (std::uint8_t command = Frames::kReadCurrent; command <= Frames::kReadDayMin; ++command) {
            if (const auto items = Responses::ShortReadData(frame.Bytes(), command)) {
                StationData block;
                DecodeItems(*items, items->size(), block);
            }
        }
        if (const auto memory = Responses::MemoryReadData(frame.Bytes(), address, count)) {
            if (memory->size() != count)
                __builtin_trap(); // the count asked for, never more or less
        }
    }
    return 0;
}
