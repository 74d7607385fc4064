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
        CliCommand{"settings",
                   "settings CONSOLE [--json] [set NAME=VALUE ...]: print the console's settings; with set, "
                   "change them first as the settings and alarm dialogs do. NAME is IntervalValue, IntervalUnit "
                   "(0 minutes, 1 seconds), InTempUnit, PressureUnit, WindUnit, RainUnit, LightUnit (the unit's "
                   "code), TimeZone, RainSeasonStart, LcdContrast, AlarmHour, AlarmMinute, AlarmTimeOn, an alarm "
                   "switch (OutTempHighOn, ...: true or false) or AlarmHigh.X/AlarmLow.X (X as in live --json, "
                   "in base units; AlarmHigh.UV as a UV index)",
                   &RunSettings, &SettingsOptions},
        CliCommand{"download", "download --data-dir DIR CONSOLE: store the console's new history records in DIR",
                   &RunDownload, &DownloadOptions},
        CliCommand{"upload-status",
                   "upload-status --data-dir DIR [--json]: each upload service's last success, last failure and "
                   "what waits",
                   &RunUploadStatus, &UploadStatusOptions},
        CliCommand{"status",
                   "status --data-dir DIR [--json]: whether the station service holds DIR, its console, its last "
                   "live read and download, each upload service's state",
                   &RunStatus, &StatusOptions},
        CliCommand{"set-aside",
                   "set-aside --data-dir DIR [--json] [--restore SPAN]: the records of a changed ring at times "
                   "already stored with other readings; --restore moves those of SPAN into the history",
                   &RunSetAside, &SetAsideOptions},
        CliCommand{"repair",
                   "repair --data-dir DIR: keep a damaged database aside and carry what can be read into a new one",
                   &RunRepair, &RepairOptions},
        CliCommand{"mqtt-test",
                   "mqtt-test --data-dir DIR [--console HOST[:PORT]]: connect to the broker of DIR's [MQTT] "
                   "settings, publish the Home Assistant discovery configs and, with a console, one state from a "
                   "live read",
                   &RunMqttTest, &MqttTestOptions},
        CliCommand{"report",
                   "report --data-dir DIR (--month YYYY-MM | --year YYYY | --records) [--format txt|json|html] "
                   "[--out FILE]: the climatological summary of a month or a year, or the archive's records",
                   &RunReport, &ReportOptionsOfCli},
#ifdef SKYRILL_CLI_EXPORT
        CliCommand{"export",
                   "export --data-dir DIR --from \"YYYY-MM-DD H:MM:SS\" --to \"YYYY-MM-DD H:MM:SS\" --format tsv|pdf "
                   "[--language NAME] --out FILE: write the listed history as the history window exports it",
                   &RunExport, &ExportOptions},
#endif
    };
    return kCommands;
}
