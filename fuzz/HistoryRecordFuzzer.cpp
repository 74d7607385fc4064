#include "station/NoValue.h"
#include "store/HistoryRecordDecoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kRecordSize = 18;

// A live pressure as the current-readings answer gives it: tenths, or none.
float LivePressure(FuzzedDataProvider& input)
{
    const auto raw = input.ConsumeIntegral<std::uint16_t>();
    return raw == 0xFFFF ? kNoValue : static_cast<float>(raw) / 10.0F;
}

} // namespace

// History records as the console keeps them, 18 bytes each, with the live
// pressures the download shifts the relative pressure by.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const float liveRelPressure = LivePressure(input);
    const float liveAbsPressure = LivePressure(input);
    const std::vector<std::uint8_t> records = input.ConsumeRemainingBytes<std::uint8_t>();
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize)
        DecodeHistoryRecord(std::span<const std::uint8_t, kRecordSize>(records.data() + at, kRecordSize),
                            liveRelPressure, liveAbsPressure);
    return 0;
}
