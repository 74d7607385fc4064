#pragma once

#include "station/StationData.h"

#include <QDateTime>

// The block of the last live read and when it was read.
struct LiveSnapshot {
    StationData block;
    QDateTime readAtUtc;
};
