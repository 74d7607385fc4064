#include "upload/ServiceStatusReport.h"

#include <QJsonDocument>

namespace {

QJsonValue UtcValue(const QDateTime& utc)
{
    return utc.isValid() ? QJsonValue(utc.toString(Qt::ISODate)) : QJsonValue();
}

} // namespace

QJsonObject ServiceStatusJson(const FolderStatus& status, const std::optional<std::vector<UploadStatus>>& uploads)
{
    QJsonObject holder;
    if (status.holder)
        holder = {{QStringLiteral("Pid"), status.holder->pid}, {QStringLiteral("Program"), status.holder->program}};
    QJsonValue console;
    if (status.Connected())
        console = QJsonObject{{QStringLiteral("Name"), status.state.consoleName},
                              {QStringLiteral("Address"), status.state.consoleAddress},
                              {QStringLiteral("ConnectedSince"), UtcValue(status.state.connectedSinceUtc)}};
    QJsonValue services;
    if (uploads)
        services = QJsonDocument::fromJson(UploadStatusJson(*uploads)).object().value(QStringLiteral("services"));
    return {
        {QStringLiteral("ServiceRunning"), status.ServiceRuns()},
        {QStringLiteral("ServicePid"), status.ServiceRuns() ? QJsonValue(status.holder->pid) : QJsonValue()},
        {QStringLiteral("FolderHeldBy"), status.holder ? QJsonValue(holder) : QJsonValue()},
        {QStringLiteral("Console"), console},
        {QStringLiteral("LastLiveRead"), UtcValue(status.state.lastLiveReadUtc)},
        {QStringLiteral("LastDownload"), UtcValue(status.state.lastDownloadUtc)},
        {QStringLiteral("LastSyncReport"),
         status.state.lastSyncReport.isEmpty() ? QJsonValue() : QJsonValue(status.state.lastSyncReport)},
        {QStringLiteral("Uploads"), services},
    };
}
