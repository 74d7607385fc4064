#pragma once

#include <QString>

#include <array>

// The services the program uploads to. The numbers are stored in the outbox
// and status tables: never renumber them.
enum class UploadTarget : int {
    WeatherUnderground = 1,
    CustomServer = 2,
    Weathercloud = 3,
    WeatherBug = 4,
};

inline constexpr std::array<UploadTarget, 4> kAllUploadTargets = {
    UploadTarget::WeatherUnderground, UploadTarget::CustomServer, UploadTarget::Weathercloud, UploadTarget::WeatherBug};

// The service's name as the user knows it ("Weather Underground").
QString UploadTargetName(UploadTarget target);
// A short stable key for machine-readable output ("wunderground").
QString UploadTargetKey(UploadTarget target);

// Services that take past observations with their own time and get every
// queued observation in time order; the others take current readings only
// and get the newest.
bool SendsBacklog(UploadTarget target);
