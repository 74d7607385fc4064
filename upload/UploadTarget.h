#pragma once

#include <QString>

// Which upload service an observation, an outbox row or a status belongs to:
// the number stored in the outbox and status tables, never renumbered.
// Each value has one description in the registry (UploadTargets.h); the
// named ones are the services of the first release. A service kind with
// several accounts takes one number per account from a block of its own.
enum class UploadTarget : int {
    WeatherUnderground = 1,
    CustomServer = 2,
    Weathercloud = 3,
    WeatherBug = 4,
};

// The service's name as the user knows it ("Weather Underground").
QString UploadTargetName(UploadTarget target);
// A short stable key for machine-readable output ("wunderground").
QString UploadTargetKey(UploadTarget target);

// Services that take past observations with their own time and get every
// queued observation in time order; the others take current readings only
// and get the newest.
bool SendsBacklog(UploadTarget target);
