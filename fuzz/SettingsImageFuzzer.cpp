#include "link/MemoryWrites.h"
#include "station/AlarmChanges.h"
#include "station/AlarmLimitRules.h"
#include "station/Decoders.h"
#include "station/SettingsChanges.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The console's settings image as the program reads it, then shown the way
// the alarm dialog shows it in every unit, and written back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, kSettingsImageSize> image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    StationData block;
    DecodeSettingsImage(image, block);

    for (int unit = 0; unit < 5; ++unit) {
        StationData shown = block;
        shown.Params.InTempUnit = unit % 2;
        shown.Params.PressureUnit = unit % 3;
        shown.Params.RainUnit = unit % 2;
        shown.Params.WindUnit = unit;
        shown.Params.LightUnit = unit % 3;
        for (const AlarmLimit& limit : AlarmLimits())
            AlarmLimitText(limit, shown);
    }
    AlarmWrites(AlarmsToWrite(block, {}));
    SettingsWrites(SettingsToWrite(block, {}));
    return 0;
}
