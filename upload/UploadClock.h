#pragma once

#include <QDateTime>

#include <functional>

// The time the uploads go by; tests pass a clock of their own.
using UploadClock = std::function<QDateTime()>;

inline QDateTime SystemUtcNow()
{
    return QDateTime::currentDateTimeUtc();
}
