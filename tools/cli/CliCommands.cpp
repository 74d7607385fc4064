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
        CliCommand{"upload-status",
                   "upload-status --data-dir DIR [--json]: each upload service's last success, last failure and "
                   "what waits",
                   &RunUploadStatus},
        CliCommand{"repair", "repair --data-dir DIR: keep a damaged database aside and carry what can be read into a new one",
                   &RunRepair},
#ifdef SKYRILL_CLI_EXPORT
        CliCommand{"export",
                   "export --data-dir DIR --from \"YYYY-MM-DD H:MM:SS\" --to \"YYYY-MM-DD H:MM:SS\" --format tsv|pdf "
                   "[--language NAME] --out FILE: write the listed history as the history window exports it",
                   &RunExport},
#endif
    };
    return kCommands;
}
