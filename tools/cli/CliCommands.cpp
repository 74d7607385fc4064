#include "tools/cli/CliCommand.h"

#include <array>

std::span<const CliCommand> CliCommands()
{
    static constexpr std::array kCommands = {
        CliCommand{"discover", "discover [--bind ADDR] [--port N] [--timeout S]: list the consoles that answer",
                   &RunDiscover},
        CliCommand{"live", "live --address A [--port N]: read the console once and print every value", &RunLive},
    };
    return kCommands;
}
