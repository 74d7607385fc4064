#include "upload/UploadTargets.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "upload/CustomServerTarget.h"
#include "upload/UploadTargetDescription.h"
#include "upload/WeatherBugTarget.h"
#include "upload/WeathercloudTarget.h"
#include "upload/WundergroundTarget.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr UploadSettingsField kServer{MainIni::kServerKey, QLatin1StringView("Server")};
constexpr UploadSettingsField kServerPort{MainIni::kServerPortKey, QLatin1StringView("Server port")};
constexpr UploadSettingsField kStationId{MainIni::kStationIdKey, QLatin1StringView("Station ID"), true};
constexpr UploadSettingsField kPassword{MainIni::kPasswordKey, QLatin1StringView("Password"), true, true};
constexpr UploadSettingsField kAutosend{MainIni::kAutosendKey, QLatin1StringView("Autosend")};

constexpr std::array kWundergroundFields{kServer, kStationId, kPassword, kAutosend};
constexpr std::array kCustomFields{
    kServer,    kServerPort, UploadSettingsField{MainIni::kServerTypeKey, QLatin1StringView("Server type")},
    kStationId, kPassword,   kAutosend};
constexpr std::array kWeathercloudFields{
    kServer, kServerPort, kStationId, UploadSettingsField{MainIni::kPasswordKey, QLatin1StringView("Key"), true, true},
    kAutosend};
constexpr std::array kWeatherBugFields{kServer,
                                       kServerPort,
                                       kStationId,
                                       kPassword,
                                       UploadSettingsField{MainIni::kNumKey, QLatin1StringView("Station number"), true},
                                       kAutosend};

// [Up] Type "1" sends to Weather Underground, anything else to the custom server.
bool WundergroundChosen(const QString& mainIniPath)
{
    return PrivateProfile::ReadString(mainIniPath, MainIni::kUpSection, MainIni::kTypeKey) == QLatin1String("1");
}
bool CustomServerChosen(const QString& mainIniPath)
{
    return !WundergroundChosen(mainIniPath);
}

// The numbers are stored in the outbox and status tables: never renumber a row.
// Constant, so that other files may read it while they are initialised.
constexpr std::array kTargets{
    UploadTargetDescription{
        .target = UploadTarget::WeatherUnderground,
        .key = QLatin1StringView("wunderground"),
        .name = QLatin1StringView("Weather Underground"),
        .section = QLatin1StringView("Upload"),
        .defaultHost = QLatin1StringView("weatherstation.wunderground.com"),
        .website = QLatin1StringView("www.wunderground.com"),
        .fields = kWundergroundFields,
        .timings = {1min, 2500ms},
        .sendsBacklog = true,
        .inUse = &WundergroundChosen,
        .readAccount = &ReadWundergroundAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgeWunderground,
    },
    UploadTargetDescription{
        .target = UploadTarget::CustomServer,
        .key = QLatin1StringView("custom"),
        .name = QLatin1StringView("Custom server"),
        .section = QLatin1StringView("Custom"),
        .defaultHost = {},
        .website = {},
        .fields = kCustomFields,
        .timings = {1min, 500ms},
        .sendsBacklog = true,
        .inUse = &CustomServerChosen,
        .readAccount = &ReadCustomServerAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgeWunderground,
    },
    UploadTargetDescription{
        .target = UploadTarget::Weathercloud,
        .key = QLatin1StringView("weathercloud"),
        .name = QLatin1StringView("Weathercloud"),
        .section = QLatin1StringView("weathercloud"),
        .defaultHost = QLatin1StringView("api.weathercloud.net"),
        .website = {},
        .fields = kWeathercloudFields,
        .timings = {10min, 10min},
        .sendsBacklog = false,
        .inUse = nullptr,
        .readAccount = &ReadWeathercloudAccount,
        .encode = &EncodeWeathercloud,
        .judge = &JudgeWeathercloud,
    },
    UploadTargetDescription{
        .target = UploadTarget::WeatherBug,
        .key = QLatin1StringView("weatherbug"),
        .name = QLatin1StringView("WeatherBug"),
        .section = QLatin1StringView("weatherbug"),
        .defaultHost = QLatin1StringView("data.backyard2.weatherbug.com"),
        .website = {},
        .fields = kWeatherBugFields,
        .timings = {5min, 5min},
        .sendsBacklog = false,
        .inUse = nullptr,
        .readAccount = &ReadWeatherBugAccount,
        .encode = &EncodeWeatherBug,
        .judge = &JudgeWeatherBug,
    },
};

} // namespace

std::span<const UploadTargetDescription> UploadTargetDescriptions()
{
    return kTargets;
}

const UploadTargetDescription& DescriptionOf(UploadTarget target)
{
    const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                    [target](const UploadTargetDescription& row) { return row.target == target; });
    if (found == kTargets.end())
        throw std::invalid_argument("upload target " + std::to_string(static_cast<int>(target)) + " is not registered");
    return *found;
}

std::vector<UploadTarget> AllUploadTargets()
{
    std::vector<UploadTarget> targets;
    for (const UploadTargetDescription& row : kTargets)
        targets.push_back(row.target);
    return targets;
}
