#pragma once

#include <QDateTime>
#include <QString>

// What the station service tells about its run: the console it is
// connected to, its last live read and its last download. Times are UTC;
// an invalid one means "not yet".
struct ServiceState {
    qint64 pid = 0;
    QDateTime startedUtc;
    QString consoleName;
    QString consoleAddress;
    QDateTime connectedSinceUtc; // invalid while not connected
    QDateTime lastLiveReadUtc;
    QDateTime lastDownloadUtc;
    QString lastSyncReport; // the last download's sync report, as skyrill-cli download prints it

    bool operator==(const ServiceState&) const = default;
};
