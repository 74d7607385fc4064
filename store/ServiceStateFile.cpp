#include "store/ServiceStateFile.h"

#include "store/DatabaseNames.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString kPid = QStringLiteral("Pid");
const QString kStarted = QStringLiteral("Started");
const QString kConsoleName = QStringLiteral("ConsoleName");
const QString kConsoleAddress = QStringLiteral("ConsoleAddress");
const QString kConnectedSince = QStringLiteral("ConnectedSince");
const QString kLastLiveRead = QStringLiteral("LastLiveRead");
const QString kLastDownload = QStringLiteral("LastDownload");
const QString kLastSyncReport = QStringLiteral("LastSyncReport");

QJsonValue TimeValue(const QDateTime& utc)
{
    return utc.isValid() ? QJsonValue(utc.toString(Qt::ISODate)) : QJsonValue();
}

QDateTime TimeOf(const QJsonObject& object, const QString& key)
{
    return QDateTime::fromString(object.value(key).toString(), Qt::ISODate).toUTC();
}

} // namespace

ServiceStateFile::ServiceStateFile(const QString& dataDirectory)
    : m_path(QDir(dataDirectory).filePath(QLatin1StringView(DatabaseNames::kServiceStateFileName)))
{
}

bool ServiceStateFile::Write(const ServiceState& state) const
{
    const QJsonObject object{
        {kPid, state.pid},
        {kStarted, TimeValue(state.startedUtc)},
        {kConsoleName, state.consoleName},
        {kConsoleAddress, state.consoleAddress},
        {kConnectedSince, TimeValue(state.connectedSinceUtc)},
        {kLastLiveRead, TimeValue(state.lastLiveReadUtc)},
        {kLastDownload, TimeValue(state.lastDownloadUtc)},
        {kLastSyncReport, state.lastSyncReport},
    };
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return file.commit();
}

std::optional<ServiceState> ServiceStateFile::Read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    ServiceState state;
    state.pid = object.value(kPid).toInteger();
    state.startedUtc = TimeOf(object, kStarted);
    state.consoleName = object.value(kConsoleName).toString();
    state.consoleAddress = object.value(kConsoleAddress).toString();
    state.connectedSinceUtc = TimeOf(object, kConnectedSince);
    state.lastLiveReadUtc = TimeOf(object, kLastLiveRead);
    state.lastDownloadUtc = TimeOf(object, kLastDownload);
    state.lastSyncReport = object.value(kLastSyncReport).toString();
    return state;
}
