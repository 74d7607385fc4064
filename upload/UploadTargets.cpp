#include "upload/UploadTargets.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "upload/AccountSection.h"
#include "upload/AwekasTarget.h"
#include "upload/CustomServerTarget.h"
#include "upload/CwopTarget.h"
#include "upload/MetOfficeWowTarget.h"
#include "upload/OpenWeatherMapTarget.h"
#include "upload/PwsWeatherTarget.h"
#include "upload/UploadTargetDescription.h"
#include "upload/WeatherBugTarget.h"
#include "upload/WeathercloudTarget.h"
#include "upload/WindyTarget.h"
#include "upload/WundergroundTarget.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr UploadSettingsField kServer{MainIni::kServerKey, QLatin1StringView("Server")};
constexpr UploadSettingsField kServerPort{MainIni::kServerPortKey, QLatin1StringView("Server port")};
constexpr UploadSettingsField kStationId{MainIni::kStationIdKey, QLatin1StringView("Station ID"), true, false,
                                         AccountValue::StationId};
constexpr UploadSettingsField kPassword{MainIni::kPasswordKey, QLatin1StringView("Password"), true, true,
                                        AccountValue::Password};
constexpr UploadSettingsField kAutosend{MainIni::kAutosendKey, QLatin1StringView("Autosend")};
constexpr UploadSettingsField kMaxBacklog{MainIni::kMaxBacklogKey, QLatin1StringView("Backlog (hours)")};

constexpr std::array kWundergroundFields{
    kServer,   kStationId,  kPassword,
    kAutosend, kMaxBacklog, UploadSettingsField{MainIni::kRapidFireKey, QLatin1StringView("Rapid fire")}};
constexpr std::array kCustomFields{
    kServer,    kServerPort, UploadSettingsField{MainIni::kServerTypeKey, QLatin1StringView("Server type")},
    kStationId, kPassword,   kAutosend,
    kMaxBacklog};
constexpr std::array kWeathercloudFields{
    kServer,
    kServerPort,
    kStationId,
    UploadSettingsField{MainIni::kPasswordKey, QLatin1StringView("Key"), true, true, AccountValue::Password},
    kAutosend,
    kMaxBacklog};
constexpr std::array kWeatherBugFields{kServer,
                                       kServerPort,
                                       kStationId,
                                       kPassword,
                                       UploadSettingsField{MainIni::kNumKey, QLatin1StringView("Station number"), true,
                                                           false, AccountValue::StationNumber},
                                       kAutosend,
                                       kMaxBacklog};

// The services added later name their address URL (see AccountSection::UrlOr).
constexpr UploadSettingsField kUrl{MainIni::kUrlKey, QLatin1StringView("URL")};
constexpr UploadSettingsField kKey{MainIni::kKeyKey, QLatin1StringView("Key"), true, true, AccountValue::Password};

constexpr std::array kPwsWeatherFields{
    kUrl, kStationId,
    UploadSettingsField{MainIni::kPasswordKey, QLatin1StringView("API key"), true, true, AccountValue::Password},
    kAutosend, kMaxBacklog};
constexpr std::array kWowFields{
    kUrl, UploadSettingsField{MainIni::kSiteIdKey, QLatin1StringView("Site ID"), true, false, AccountValue::StationId},
    kKey, kAutosend, kMaxBacklog};
constexpr std::array kWindyFields{kUrl, kStationId,
                                  UploadSettingsField{MainIni::kPasswordKey, QLatin1StringView("Station password"),
                                                      true, true, AccountValue::Password},
                                  kAutosend, kMaxBacklog};
constexpr std::array kAwekasFields{
    kUrl, UploadSettingsField{MainIni::kUserKey, QLatin1StringView("User"), true, false, AccountValue::StationId},
    kPassword, kAutosend, kMaxBacklog};
constexpr std::array kOpenWeatherMapFields{kUrl, kStationId, kKey, kAutosend, kMaxBacklog};

constexpr std::array kWuProtocolFields{UploadSettingsField{MainIni::kNameKey, QLatin1StringView("Name")},
                                       kUrl,
                                       kStationId,
                                       kPassword,
                                       kAutosend,
                                       kMaxBacklog};

// The WU-protocol servers' sections, keys and names, one per account.
struct AccountNames {
    QLatin1StringView section;
    QLatin1StringView key;
    QLatin1StringView name;
};
constexpr std::array<AccountNames, 10> kWuProtocolAccounts{{
    {QLatin1StringView("WUProtocol1"), QLatin1StringView("wuprotocol1"), QLatin1StringView("WU-protocol server 1")},
    {QLatin1StringView("WUProtocol2"), QLatin1StringView("wuprotocol2"), QLatin1StringView("WU-protocol server 2")},
    {QLatin1StringView("WUProtocol3"), QLatin1StringView("wuprotocol3"), QLatin1StringView("WU-protocol server 3")},
    {QLatin1StringView("WUProtocol4"), QLatin1StringView("wuprotocol4"), QLatin1StringView("WU-protocol server 4")},
    {QLatin1StringView("WUProtocol5"), QLatin1StringView("wuprotocol5"), QLatin1StringView("WU-protocol server 5")},
    {QLatin1StringView("WUProtocol6"), QLatin1StringView("wuprotocol6"), QLatin1StringView("WU-protocol server 6")},
    {QLatin1StringView("WUProtocol7"), QLatin1StringView("wuprotocol7"), QLatin1StringView("WU-protocol server 7")},
    {QLatin1StringView("WUProtocol8"), QLatin1StringView("wuprotocol8"), QLatin1StringView("WU-protocol server 8")},
    {QLatin1StringView("WUProtocol9"), QLatin1StringView("wuprotocol9"), QLatin1StringView("WU-protocol server 9")},
    {QLatin1StringView("WUProtocol10"), QLatin1StringView("wuprotocol10"), QLatin1StringView("WU-protocol server 10")},
}};

constexpr std::array kCwopFields{
    UploadSettingsField{MainIni::kServerKey, QLatin1StringView("Server")},
    UploadSettingsField{MainIni::kPortKey, QLatin1StringView("Port")},
    kStationId,
    UploadSettingsField{MainIni::kPasscodeKey, QLatin1StringView("Passcode"), false, true, AccountValue::Password},
    kAutosend,
    kMaxBacklog};

// [Up] Type "1" sends to Weather Underground, anything else to the custom server.
bool WundergroundChosen(const UploadTargetDescription&, const QString& mainIniPath)
{
    return PrivateProfile::ReadString(mainIniPath, MainIni::kUpSection, MainIni::kTypeKey) == QLatin1String("1");
}
bool CustomServerChosen(const UploadTargetDescription& self, const QString& mainIniPath)
{
    return !WundergroundChosen(self, mainIniPath);
}

// The numbers are stored in the outbox and status tables: never renumber a row.
constexpr std::array kSingleAccountTargets{
    UploadTargetDescription{
        .target = UploadTarget::WeatherUnderground,
        .key = QLatin1StringView("wunderground"),
        .name = QLatin1StringView("Weather Underground"),
        .section = QLatin1StringView("Upload"),
        .defaultHost = QLatin1StringView("weatherstation.wunderground.com"),
        .website = QLatin1StringView("www.wunderground.com"),
        .fields = kWundergroundFields,
        .timings = {1min, 2500ms},
        .maxBacklog = 24h,
        .freshFor = 0min,
        .inUse = &WundergroundChosen,
        .readAccount = &ReadWundergroundAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgeWunderground,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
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
        .maxBacklog = 24h,
        .freshFor = 0min,
        .inUse = &CustomServerChosen,
        .readAccount = &ReadCustomServerAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgeWunderground,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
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
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = nullptr,
        .readAccount = &ReadWeathercloudAccount,
        .encode = &EncodeWeathercloud,
        .judge = &JudgeWeathercloud,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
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
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = nullptr,
        .readAccount = &ReadWeatherBugAccount,
        .encode = &EncodeWeatherBug,
        .judge = &JudgeWeatherBug,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::PwsWeather,
        .key = QLatin1StringView("pwsweather"),
        .name = QLatin1StringView("PWSweather"),
        .section = QLatin1StringView("PWSweather"),
        .defaultHost = QLatin1StringView("pwsupdate.pwsweather.com"),
        .website = QLatin1StringView("www.pwsweather.com"),
        .fields = kPwsWeatherFields,
        .timings = {1min, 2500ms},
        .maxBacklog = 168h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadUrlAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgePwsWeather,
        .derivedSecrets = nullptr,
        .publicUrl = QLatin1StringView("https://pwsupdate.pwsweather.com/api/v1/submitwx"),
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::MetOfficeWow,
        .key = QLatin1StringView("wow"),
        .name = QLatin1StringView("Met Office WOW"),
        .section = QLatin1StringView("WOW"),
        .defaultHost = QLatin1StringView("wow.metoffice.gov.uk"),
        .website = QLatin1StringView("wow.metoffice.gov.uk"),
        .fields = kWowFields,
        .timings = {5min, 5min},
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadUrlAccount,
        .encode = &EncodeMetOfficeWow,
        .judge = &ReplyVerdict::ByHttpStatus,
        .derivedSecrets = nullptr,
        .publicUrl = QLatin1StringView("https://wow.metoffice.gov.uk/automaticreading"),
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::Windy,
        .key = QLatin1StringView("windy"),
        .name = QLatin1StringView("Windy"),
        .section = QLatin1StringView("Windy"),
        .defaultHost = QLatin1StringView("stations.windy.com"),
        .website = QLatin1StringView("stations.windy.com"),
        .fields = kWindyFields,
        .timings = {5min, 5min},
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadUrlAccount,
        .encode = &EncodeWindy,
        .judge = &ReplyVerdict::ByHttpStatus,
        .derivedSecrets = nullptr,
        .publicUrl = QLatin1StringView("https://stations.windy.com/api/v2/observation/update"),
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::Awekas,
        .key = QLatin1StringView("awekas"),
        .name = QLatin1StringView("AWEKAS"),
        .section = QLatin1StringView("AWEKAS"),
        .defaultHost = QLatin1StringView("data.awekas.at"),
        .website = QLatin1StringView("www.awekas.at"),
        .fields = kAwekasFields,
        .timings = {5min, 5min},
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadUrlAccount,
        .encode = &EncodeAwekas,
        .judge = &JudgeAwekas,
        .derivedSecrets = &AwekasDerivedSecrets,
        .publicUrl = QLatin1StringView("http://data.awekas.at/eingabe_pruefung.php"),
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::OpenWeatherMap,
        .key = QLatin1StringView("openweathermap"),
        .name = QLatin1StringView("OpenWeatherMap"),
        .section = QLatin1StringView("OpenWeatherMap"),
        .defaultHost = QLatin1StringView("api.openweathermap.org"),
        .website = QLatin1StringView("openweathermap.org"),
        .fields = kOpenWeatherMapFields,
        .timings = {1min, 1min},
        .maxBacklog = 0h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadUrlAccount,
        .encode = &EncodeOpenWeatherMap,
        .judge = &ReplyVerdict::ByHttpStatus,
        .derivedSecrets = nullptr,
        .publicUrl = QLatin1StringView("https://api.openweathermap.org/data/3.0/measurements"),
        .account = 0,
    },
    UploadTargetDescription{
        .target = UploadTarget::Cwop,
        .key = QLatin1StringView("cwop"),
        .name = QLatin1StringView("CWOP"),
        .section = QLatin1StringView("CWOP"),
        .defaultHost = QLatin1StringView("cwop.aprs.net"),
        .website = QLatin1StringView("www.wxqa.com"),
        .fields = kCwopFields,
        .timings = {5min, 5min},
        .maxBacklog = 0h,
        .freshFor = 10min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadCwopAccount,
        .encode = &EncodeCwop,
        .judge = &JudgeCwop,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
    },
};

constexpr UploadTargetDescription WuProtocolServer(const AccountNames& names, int account)
{
    return UploadTargetDescription{
        .target = static_cast<UploadTarget>(static_cast<int>(UploadTarget::WuProtocolBlock) + account),
        .key = names.key,
        .name = names.name,
        .section = names.section,
        .defaultHost = {},
        .website = {},
        .fields = kWuProtocolFields,
        .timings = {1min, 500ms},
        .maxBacklog = 24h,
        .freshFor = 0min,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadWuProtocolAccount,
        .encode = &EncodeWunderground,
        .judge = &JudgeWunderground,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = account,
    };
}

// The single-account services, then each account of the kinds with several.
// Constant, so that other files may read it while they are initialised.
constexpr auto kTargets = [] {
    std::array<UploadTargetDescription, kSingleAccountTargets.size() + kWuProtocolAccounts.size()> all{};
    std::size_t row = 0;
    for (const UploadTargetDescription& single : kSingleAccountTargets)
        all[row++] = single;
    for (std::size_t account = 0; account < kWuProtocolAccounts.size(); ++account)
        all[row++] = WuProtocolServer(kWuProtocolAccounts[account], static_cast<int>(account) + 1);
    return all;
}();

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
