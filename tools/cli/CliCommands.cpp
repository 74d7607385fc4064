#include "tools/cli/CliCommand.h"

#include <array>

std::span<const CliCommand> CliCommands()
{
    static constexpr std::array kCommands = {
        CliCommand{"discover", "discover [--bind ADDR] [--port N] [--timeout S]: list the consoles that answer",
                   &RunDiscover},
        CliCommand{"live", "live --address A [--port N]: read the console once and print every value", &RunLive},
        CliCommand{"download",
                   "download --data-dir DIR --address A [--port N]: store the console's new history records in DIR",
                   &RunDownload},
    };
    return kCommands;
}
