#pragma once

#include "upload/UploadTarget.h"

#include <QDateTime>
#include <QString>

// Why a service sends nothing at all until the user acts. Stored: never renumber.
enum class UploadBlock : int {
    None = 0,
    Rejected = 1,           // the service refused the ID or password; cleared when the settings are saved
    IncompleteSettings = 2, // Autosend is on but a setting is missing
};

// What the user sees of one service: the last success, the last failure and
// its reason, what stops it, and how many observations wait.
struct UploadStatus {
    UploadTarget target = UploadTarget::WeatherUnderground;
    QDateTime lastSuccess; // invalid: never
    QDateTime lastFailure; // invalid: never
    QString failureReason;
    UploadBlock block = UploadBlock::None;
    QString blockReason;
    long long failuresInARow = 0; // attempts failed since the last success
    long long waiting = 0;        // observations in the outbox
    long long superseded = 0;     // older observations left out for a newer one, all time
    long long dropped = 0;        // observations dropped by the outbox bound, all time
    long long tooOld = 0;         // dropped as older than the backlog the service accepts, all time
    long long tooOldHours = 0;    // that backlog, in hours, when they were last dropped

    // Blocked, or the last attempt failed.
    bool Failing() const { return block != UploadBlock::None || failuresInARow > 0; }
    // Nothing was ever queued, sent or refused: a service the user does not use.
    bool Untouched() const
    {
        return !lastSuccess.isValid() && !lastFailure.isValid() && block == UploadBlock::None && waiting == 0
            && superseded == 0 && dropped == 0 && tooOld == 0;
    }
};
