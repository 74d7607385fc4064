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
#include "upload/WuProtocolSections.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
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

constexpr std::array kCwopFields{
    UploadSettingsField{MainIni::kServerKey, QLatin1StringView("Server")},
    UploadSettingsField{MainIni::kPortKey, QLatin1StringView("Port")},
    kStationId,
    UploadSettingsField{MainIni::kPasscodeKey, QLatin1StringView("Passcode"), false, true, AccountValue::Password},
    kAutosend,
    kMaxBacklog};

constexpr std::array kSharedArchiveFields{
    UploadSettingsField{MainIni::kPostgresEnabledKey, QLatin1StringView("Enabled")},
    UploadSettingsField{MainIni::kPostgresConnectionKey, QLatin1StringView("Connection"), true},
    UploadSettingsField{MainIni::kPasswordKey, QLatin1StringView("Password"), false, true},
    UploadSettingsField{MainIni::kPostgresStationKey, QLatin1StringView("Station")}};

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
        .section = MainIni::kCustomSection,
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
        .sendsPastDayRain = true,
        .inUse = &AccountSection::Written,
        .readAccount = &ReadCwopAccount,
        .encode = &EncodeCwop,
        .judge = &JudgeCwop,
        .derivedSecrets = nullptr,
        .publicUrl = {},
        .account = 0,
    },
};

constexpr UploadTargetDescription kSharedArchive{
    .target = UploadTarget::SharedArchive,
    .key = QLatin1StringView("postgresql"),
    .name = QLatin1StringView("Shared archive (PostgreSQL)"),
    .section = MainIni::kPostgresSection,
    .defaultHost = {},
    .website = {},
    .fields = kSharedArchiveFields,
    .timings = {30min, 100ms},
};

// The WU-protocol servers' descriptions, one per account number: made when a
// number is first asked for and kept for the program's life, so that what
// holds one (an account reader, an uploader) never holds a dangling view.
class WuProtocolDescriptions {
public:
    const UploadTargetDescription& Account(int account)
    {
        const std::scoped_lock lock(m_lock);
        std::unique_ptr<Entry>& entry = m_entries[account];
        if (!entry)
            entry = std::make_unique<Entry>(account);
        return entry->description;
    }

private:
    struct Entry {
        explicit Entry(int account)
            : section(WuProtocolSections::SectionOf(account).toLatin1())
            , key(section.toLower())
            , name("WU-protocol server " + QByteArray::number(account))
            , description(Describe(account))
        {
        }
        UploadTargetDescription Describe(int account) const
        {
            return UploadTargetDescription{
                .target = WuProtocolTarget(account),
                .key = QLatin1StringView(key),
                .name = QLatin1StringView(name),
                .section = QLatin1StringView(section),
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
        const QByteArray section;
        const QByteArray key;
        const QByteArray name;
        const UploadTargetDescription description;
    };

    std::mutex m_lock;
    std::map<int, std::unique_ptr<Entry>> m_entries;
};

WuProtocolDescriptions& WuProtocolServers()
{
    static WuProtocolDescriptions servers;
    return servers;
}

// The custom server written in the new form: the custom server still (its
// number, outbox and status, so nothing is sent twice or lost at the switch),
// its account read from its WU-protocol section.
UploadTargetDescription CustomServerInSection(int account)
{
    UploadTargetDescription custom = WuProtocolServers().Account(account);
    const UploadTargetDescription& oldForm = DescriptionOf(UploadTarget::CustomServer);
    custom.target = oldForm.target;
    custom.key = oldForm.key;
    custom.name = oldForm.name;
    custom.timings = oldForm.timings;
    custom.maxBacklog = oldForm.maxBacklog;
    return custom;
}

} // namespace

const UploadTargetDescription& SharedArchiveDescription()
{
    return kSharedArchive;
}

std::span<const UploadTargetDescription> UploadTargetDescriptions()
{
    return kTargets;
}

std::vector<UploadTargetDescription> UploadTargetDescriptions(const QString& mainIniPath)
{
    const std::optional<int> customAccount = WuProtocolSections::CustomServerAccount(mainIniPath);
    std::vector<UploadTargetDescription> configured;
    for (const UploadTargetDescription& row : kTargets) {
        if (row.target == UploadTarget::CustomServer && customAccount)
            configured.push_back(CustomServerInSection(*customAccount));
        else
            configured.push_back(row);
    }
    for (int account : WuProtocolSections::Accounts(mainIniPath)) {
        if (account != customAccount)
            configured.push_back(WuProtocolServers().Account(account));
    }
    return configured;
}

const UploadTargetDescription& DescriptionOf(UploadTarget target)
{
    if (const int account = WuProtocolAccountOf(target); account > 0)
        return WuProtocolServers().Account(account);
    const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                    [target](const UploadTargetDescription& row) { return row.target == target; });
    if (target == UploadTarget::SharedArchive)
        return kSharedArchive;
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

std::vector<UploadTarget> AllUploadTargets(const QString& mainIniPath)
{
    std::vector<UploadTarget> targets;
    for (const UploadTargetDescription& row : UploadTargetDescriptions(mainIniPath))
        targets.push_back(row.target);
    return targets;
}
