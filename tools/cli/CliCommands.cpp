#include "tools/cli/CliCommand.h"

#include <array>

std::span<const CliCommand> CliCommands()
{
    static constexpr std::array kCommands = {
        CliCommand{"discover", "discover [--bind ADDR] [--port N] [--timeout S]: list the consoles that answer",
                   &RunDiscover, &DiscoverOptions},
        CliCommand{"live", "live CONSOLE [--json]: read the console once and print every value", &RunLive,
                   &LiveOptions},
        CliCommand{"watch",
                   "watch CONSOLE [--json] [--interval S] [--count N] [--timeout S]: read the console every S "
                   "seconds until SIGINT or SIGTERM, one report (or JSON line) per read",
                   &RunWatch, &WatchOptions},
        CliCommand{"download", "download --data-dir DIR CONSOLE: store the console's new history records in DIR",
                   &RunDownload, &DownloadOptions},
        CliCommand{"upload-status",
                   "upload-status --data-dir DIR [--json]: each upload service's last success, last failure and "
                   "what waits",
                   &RunUploadStatus, &UploadStatusOptions},
#ifdef SKYRILL_CLI_EXPORT
        CliCommand{"export",
                   "export --data-dir DIR --from \"YYYY-MM-DD H:MM:SS\" --to \"YYYY-MM-DD H:MM:SS\" --format tsv|pdf "
                   "[--language NAME] --out FILE: write the listed history as the history window exports it",
                   &RunExport, &ExportOptions},
#endif
    };
    return kCommands;
}
