#pragma once

#include <QLatin1StringView>

// The sections and keys of Main.ini. All values are text; a missing key reads
// as empty text.
namespace MainIni {

// The file's name in the data folder.
inline constexpr QLatin1StringView kFileName{"Main.ini"};

// [Language] Language: one of the ten names of InterfaceLanguage.
inline constexpr QLatin1StringView kLanguageSection{"Language"};
inline constexpr QLatin1StringView kLanguageKey{"Language"};
// [About] Web: the address the About box links to (shipped with the program).
inline constexpr QLatin1StringView kAboutSection{"About"};
inline constexpr QLatin1StringView kWebKey{"Web"};
// [Copyright] Copyright: the line the About box shows (shipped with the program).
inline constexpr QLatin1StringView kCopyrightSection{"Copyright"};
inline constexpr QLatin1StringView kCopyrightKey{"Copyright"};
// [DEV] DEV: the name of the console the user chose.
inline constexpr QLatin1StringView kDeviceSection{"DEV"};
inline constexpr QLatin1StringView kDeviceKey{"DEV"};
// [DEV] ConsoleAddress: "host:port" of a console the user gave by its address,
// tried before discovery at the next start; empty for a console picked by name.
inline constexpr QLatin1StringView kConsoleAddressKey{"ConsoleAddress"};
// [DEV] LocalAddress: the local address discovery asked from last time, offered
// first by the adapter picker.
inline constexpr QLatin1StringView kLocalAddressKey{"LocalAddress"};
// [Check] Check: "0" after the first successful history download of a run.
inline constexpr QLatin1StringView kCheckSection{"Check"};
inline constexpr QLatin1StringView kCheckKey{"Check"};
// [Up] Type: "1" sends to Weather Underground, anything else to the custom server.
inline constexpr QLatin1StringView kUpSection{"Up"};
inline constexpr QLatin1StringView kTypeKey{"Type"};
// [Up] LastWUProtocol: the highest number a WU-protocol server section
// [WUProtocolN] was given, so that a server added after one was removed
// never takes the removed one's number (and with it its queue and status).
inline constexpr QLatin1StringView kLastWuProtocolKey{"LastWUProtocol"};
// The WU-protocol servers' sections: this name and the account's number.
inline constexpr QLatin1StringView kWuProtocolSectionPrefix{"WUProtocol"};
// [Custom]: the custom server's account as the first release kept it.
inline constexpr QLatin1StringView kCustomSection{"Custom"};
// [Custom] Section: the [WUProtocolN] section the custom server is written
// in as well; once set, that section is the custom server's account.
inline constexpr QLatin1StringView kCustomSectionKey{"Section"};

// The keys of the upload services' sections (each service's description
// names its section).
inline constexpr QLatin1StringView kServerKey{"Server"};
inline constexpr QLatin1StringView kServerTypeKey{"ServerType"};
inline constexpr QLatin1StringView kServerPortKey{"ServerPort"};
inline constexpr QLatin1StringView kUploadTypeKey{"UploadType"};
inline constexpr QLatin1StringView kReadOnlyKey{"ReadOnly"};
inline constexpr QLatin1StringView kNumKey{"Num"};
inline constexpr QLatin1StringView kStationIdKey{"StationID"};
inline constexpr QLatin1StringView kPasswordKey{"Password"};
inline constexpr QLatin1StringView kAutosendKey{"Autosend"};
// Hours up to which queued observations are sent; "0" the newest only.
inline constexpr QLatin1StringView kMaxBacklogKey{"MaxBacklog"};
// The services added later name their address and credentials as their
// public documentation does.
inline constexpr QLatin1StringView kUrlKey{"URL"};
inline constexpr QLatin1StringView kNameKey{"Name"};
inline constexpr QLatin1StringView kPasscodeKey{"Passcode"};
// [Upload] RapidFire: "1" sends Weather Underground each live reading in real time.
inline constexpr QLatin1StringView kRapidFireKey{"RapidFire"};
inline constexpr QLatin1StringView kPortKey{"Port"};

// [Station]: where the station stands, decimal degrees (north and east
// positive) and metres above sea level.
inline constexpr QLatin1StringView kStationSection{"Station"};
inline constexpr QLatin1StringView kLatitudeKey{"Latitude"};
inline constexpr QLatin1StringView kLongitudeKey{"Longitude"};
inline constexpr QLatin1StringView kAltitudeKey{"Altitude"};
inline constexpr QLatin1StringView kSiteIdKey{"SiteID"};
inline constexpr QLatin1StringView kKeyKey{"Key"};
inline constexpr QLatin1StringView kUserKey{"User"};

// [MQTT]: the broker the readings are published to. Enabled "1" publishes;
// Host and Port (1883) name the broker; TLS "1" speaks TLS and checks the
// broker's certificate against CAFile (the system's authorities when empty);
// User and Password (kept as the upload passwords are) log in; BaseTopic
// prefixes the topics (skyrill/<console name> when empty); Discovery "1"
// announces each quantity to Home Assistant under DiscoveryPrefix
// (homeassistant); Retain "1" keeps the last state on the broker; QoS 0 or 1.
inline constexpr QLatin1StringView kMqttSection{"MQTT"};
inline constexpr QLatin1StringView kMqttEnabledKey{"Enabled"};
inline constexpr QLatin1StringView kMqttHostKey{"Host"};
inline constexpr QLatin1StringView kMqttPortKey{"Port"};
inline constexpr QLatin1StringView kMqttTlsKey{"TLS"};
inline constexpr QLatin1StringView kMqttCaFileKey{"CAFile"};
inline constexpr QLatin1StringView kMqttUserKey{"User"};
inline constexpr QLatin1StringView kMqttPasswordKey{"Password"};
inline constexpr QLatin1StringView kMqttBaseTopicKey{"BaseTopic"};
inline constexpr QLatin1StringView kMqttDiscoveryKey{"Discovery"};
inline constexpr QLatin1StringView kMqttDiscoveryPrefixKey{"DiscoveryPrefix"};
inline constexpr QLatin1StringView kMqttRetainKey{"Retain"};
inline constexpr QLatin1StringView kMqttQosKey{"QoS"};

// [PostgreSQL]: the shared archive. Enabled 0/1; Connection, a libpq
// connection string without the password; Password, stored protected as the
// upload passwords; Station, the station's name there (empty: the console's).
inline constexpr QLatin1StringView kPostgresSection{"PostgreSQL"};
inline constexpr QLatin1StringView kPostgresEnabledKey{"Enabled"};
inline constexpr QLatin1StringView kPostgresConnectionKey{"Connection"};
inline constexpr QLatin1StringView kPostgresStationKey{"Station"};

// [Reports]: HeatBase and CoolBase, the degree-day bases in the reports'
// temperature unit; MinCoverage, the percent of a day its records must cover
// for it to count as complete; Name and Location, the reports' header.
inline constexpr QLatin1StringView kReportsSection{"Reports"};
inline constexpr QLatin1StringView kHeatBaseKey{"HeatBase"};
inline constexpr QLatin1StringView kCoolBaseKey{"CoolBase"};
inline constexpr QLatin1StringView kMinCoverageKey{"MinCoverage"};
inline constexpr QLatin1StringView kReportNameKey{"Name"};
inline constexpr QLatin1StringView kReportLocationKey{"Location"};

} // namespace MainIni
