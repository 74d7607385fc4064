#include "service/ServiceWeb.h"

#include "service/StationService.h"
#include "store/CBrelvaneDoc.h"
#include "upload/ServiceStatusReport.h"

#include <QCoreApplication>

namespace {

// The status bar's words for the service's state: connected, or silent
// since the last live read.
ConsoleStatus ConsoleOf(const ServiceState& state)
{
    if (state.connectedSinceUtc.isValid())
        return {ConsoleStatus::State::Connected, 0, state.consoleName, state.consoleAddress};
    if (state.lastLiveReadUtc.isValid())
        return {ConsoleStatus::State::NotAnswering, 0, {}, {}, state.lastLiveReadUtc.toLocalTime()};
    return {};
}

} // namespace

WebServerOptions ServiceWebOptions(const StationService& service)
{
    WebServerOptions options;
    options.databasePath = service.Document()->DatabasePath();
    options.settingsPath = service.SettingsPath();
    options.status = [&service] {
        // The folder's link is this process's: it is the holder.
        FolderStatus status{
            FolderLinkLock::Holder{QCoreApplication::applicationPid(), QCoreApplication::applicationName()},
            service.State()};
        QString unread; // uploads that cannot be read show as null
        return ServiceStatusJson(
            status, ReadUploadStatuses(service.Document()->DatabasePath(), service.SettingsPath(), &unread));
    };
    options.consoleStatus = [&service] { return ConsoleOf(service.State()); };
    options.lastLiveRead = [&service]() -> std::optional<LiveSnapshot> {
        const QDateTime readAt = service.State().lastLiveReadUtc;
        if (!readAt.isValid())
            return std::nullopt;
        return LiveSnapshot{service.Document()->Snapshot(), readAt};
    };
    return options;
}
