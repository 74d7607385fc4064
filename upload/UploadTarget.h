#pragma once

#include <QString>

// Which upload service an observation, an outbox row or a status belongs to:
// the number stored in the outbox and status tables, never renumbered.
// Each value has one description in the registry (UploadTargets.h). A service kind with
// several accounts takes one number per account from a block of its own.
enum class UploadTarget : int {
    WeatherUnderground = 1,
    CustomServer = 2,
    Weathercloud = 3,
    WeatherBug = 4,
    PwsWeather = 5,
    MetOfficeWow = 6,
    Windy = 7,
    Awekas = 8,
    OpenWeatherMap = 9,
    Cwop = 10,
    // The WU-protocol servers [WUProtocol1], [WUProtocol2], ...: account n is
    // WuProtocolBlock + n, for any n from 1 (see WuProtocolSections.h).
    WuProtocolBlock = 100,
    // Not an upload service: the shared archive's status row (PostgresMirror).
    SharedArchive = 40,
};

// The stored number of WU-protocol server n, and the n of a stored number
// (0 for a target that is no WU-protocol server).
UploadTarget WuProtocolTarget(int account);
int WuProtocolAccountOf(UploadTarget target);

// The service's name as the user knows it ("Weather Underground").
QString UploadTargetName(UploadTarget target);
// A short stable key for machine-readable output ("wunderground").
QString UploadTargetKey(UploadTarget target);

// Services that take past observations with their own time by default (a
// MaxBacklog above zero): the download's records are queued for them. The
// others take current readings only and get the newest.
bool SendsBacklog(UploadTarget target);
// Whether the target's requests carry the rain of the past 24 hours.
bool SendsPastDayRain(UploadTarget target);
