#pragma once

#include <string_view>

// The file, the tables and the Param and RainDays columns of the history
// database, in one place; the Records columns are in RecordFields. The names
// of Records and Param are the ones stored files and exports rely on.
namespace DatabaseNames {

inline constexpr const char* kDatabaseFileName = "Tallowfen.db";
// Beside the database while a history download runs (see DownloadFolderLock).
inline constexpr const char* kDownloadLockFileName = "Download.lock";
// Beside the database while a program keeps the folder's console link (see FolderLinkLock).
inline constexpr const char* kLinkLockFileName = "Link.lock";
// What the station service last did, for skyrill-cli status (see ServiceStateFile).
inline constexpr const char* kServiceStateFileName = "ServiceState.json";

inline constexpr std::string_view kRecords = "Records";
inline constexpr std::string_view kParam = "Param";
// Rain per day of Records (the day running from one midnight, excluded, to
// the next, included), kept so that day-to-year rain sums need not scan rows.
inline constexpr std::string_view kRainDays = "RainDays";
// One row per completed history download, the newest few hundred kept: what
// it fetched and stored, and what it found lost at the console.
inline constexpr std::string_view kSyncReports = "SyncReports";

namespace Param {
inline constexpr std::string_view RecordTime = "RecordTime";
inline constexpr std::string_view RainCounter = "RainCounter";
inline constexpr std::string_view Page = "m_nPage";
inline constexpr std::string_view PageRecord = "m_nPage_Record";
inline constexpr std::string_view InTempUnit = "InTempUnit";
inline constexpr std::string_view LightUnit = "LightUnit";
inline constexpr std::string_view PressureUnit = "PressureUnit";
inline constexpr std::string_view RainUnit = "RainUnit";
inline constexpr std::string_view WindUnit = "WindUnit";
// The console's time of the record at the stored position: a ring whose
// record there has another time is not the one the position was taken in.
inline constexpr std::string_view PositionTime = "PositionTime";
// A PositionTime no console record has, left by a repair: the file may have
// lost rows the console still holds, so the next download reads the
// console's whole memory and stores what is missing.
inline constexpr double kReadWholeMemory = -1.0;
} // namespace Param

namespace SyncReports {
inline constexpr std::string_view Time = "Time"; // local date-time the download ended
inline constexpr std::string_view Fetched = "Fetched";
inline constexpr std::string_view Stored = "Stored";
inline constexpr std::string_view AlreadyStored = "AlreadyStored";
inline constexpr std::string_view GapFrom = "GapFrom"; // null without a gap
inline constexpr std::string_view GapTo = "GapTo";
inline constexpr std::string_view UntilOverwrite = "UntilOverwrite"; // seconds
} // namespace SyncReports

namespace RainDays {
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view Rain = "Rain";
} // namespace RainDays

} // namespace DatabaseNames
