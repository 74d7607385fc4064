#pragma once

#include "store/FolderLinkLock.h"
#include "store/ServiceState.h"
#include "upload/UploadStatusReport.h"

#include <QJsonObject>

#include <optional>
#include <vector>

// What the folder's holder and the service's last state say together: the
// service runs while the process that wrote the state holds the folder's
// link, and only then is a console connected.
struct FolderStatus {
    std::optional<FolderLinkLock::Holder> holder;
    ServiceState state;

    bool ServiceRuns() const { return holder && state.pid != 0 && holder->pid == state.pid; }
    bool Connected() const { return ServiceRuns() && state.connectedSinceUtc.isValid(); }
};

// The object `skyrill-cli status --json` prints and skyrilld's /api/status
// answers: the service, the console, the last live read and download, and
// each upload service's status (null when they cannot be read).
QJsonObject ServiceStatusJson(const FolderStatus& status, const std::optional<std::vector<UploadStatus>>& uploads);
