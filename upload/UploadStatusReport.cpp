#include "upload/UploadStatusReport.h"

#include "store/DatabaseError.h"
#include "store/MirrorQueue.h"
#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadTargets.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

namespace {

QString LocalText(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("never");
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonValue UtcJson(const QDateTime& time)
{
    if (!time.isValid())
        return QJsonValue::Null;
    return time.toUTC().toString(Qt::ISODate);
}

QString BlockKey(UploadBlock block)
{
    switch (block) {
    case UploadBlock::None: return QStringLiteral("none");
    case UploadBlock::Rejected: return QStringLiteral("rejected");
    case UploadBlock::IncompleteSettings: return QStringLiteral("incomplete-settings");
    }
    return {};
}

QString StatusLine(const UploadStatus& status)
{
    QStringList parts{QStringLiteral("%1 waiting").arg(status.waiting),
                      QStringLiteral("last success %1").arg(LocalText(status.lastSuccess))};
    if (status.lastFailure.isValid())
        parts << QStringLiteral("last failure %1 (%2)").arg(LocalText(status.lastFailure), status.failureReason);
    if (status.failuresInARow > 0)
        parts << QStringLiteral("%1 failures in a row").arg(status.failuresInARow);
    if (status.block == UploadBlock::Rejected)
        parts << QStringLiteral("stopped until the settings are saved: %1").arg(status.blockReason);
    if (status.block == UploadBlock::IncompleteSettings)
        parts << QStringLiteral("not uploading: %1").arg(status.blockReason);
    if (status.superseded > 0)
        parts << QStringLiteral("%1 superseded by newer readings").arg(status.superseded);
    if (status.tooOld > 0 && status.tooOldHours > 0)
        parts << QStringLiteral("%1 older than %2 h not sent")
                     .arg(QLocale(QLocale::English).toString(status.tooOld))
                     .arg(status.tooOldHours);
    if (status.tooOld > 0 && status.tooOldHours == 0)
        parts << QStringLiteral("%1 too old to send").arg(QLocale(QLocale::English).toString(status.tooOld));
    if (status.dropped > 0)
        parts << QStringLiteral("%1 dropped (older than %2 days)").arg(status.dropped).arg(UploadOutbox::kKeptDays);
    return UploadTargetName(status.target) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace

std::optional<std::vector<UploadStatus>> ReadUploadStatuses(const QString& databasePath, QString* error)
{
    return ReadUploadStatuses(databasePath, QString(), error);
}

std::optional<std::vector<UploadStatus>> ReadUploadStatuses(const QString& databasePath, const QString& mainIniPath,
                                                            QString* error)
{
    if (!QFileInfo(databasePath).isFile()) {
        *error = QStringLiteral("No history database at %1").arg(databasePath);
        return std::nullopt;
    }
    const std::vector<UploadTarget> configured = AllUploadTargets(mainIniPath);
    try {
        // Only read: the report works on a file in a folder that may not be written.
        const std::unique_ptr<UploadStore> store = UploadStore::OpenToRead(databasePath);
        std::vector<UploadStatus> statuses;
        if (!store) {
            // Nothing was ever queued into this file: every service is as new.
            for (UploadTarget target : configured) {
                UploadStatus status;
                status.target = target;
                statuses.push_back(status);
            }
            return statuses;
        }
        UploadOutbox outbox(*store);
        for (UploadTarget target : configured)
            statuses.push_back(outbox.StatusOf(target));
        // The shared archive, once it has been used: what waits is its own queue.
        UploadStatus archive = outbox.StatusOf(UploadTarget::SharedArchive);
        archive.waiting = MirrorQueue::CountWaiting(databasePath);
        if (!archive.Untouched())
            statuses.push_back(archive);
        return statuses;
    } catch (const DatabaseError& failure) {
        *error = failure.Text();
        return std::nullopt;
    }
}

QString UploadStatusText(const std::vector<UploadStatus>& statuses)
{
    QString text;
    for (const UploadStatus& status : statuses)
        text += StatusLine(status) + QLatin1Char('\n');
    return text;
}

QByteArray UploadStatusJson(const std::vector<UploadStatus>& statuses)
{
    QJsonArray services;
    for (const UploadStatus& status : statuses) {
        services.append(QJsonObject{
            {QStringLiteral("service"), UploadTargetKey(status.target)},
            {QStringLiteral("name"), UploadTargetName(status.target)},
            {QStringLiteral("waiting"), status.waiting},
            {QStringLiteral("lastSuccess"), UtcJson(status.lastSuccess)},
            {QStringLiteral("lastFailure"), UtcJson(status.lastFailure)},
            {QStringLiteral("failureReason"), status.failureReason},
            {QStringLiteral("failuresInARow"), status.failuresInARow},
            {QStringLiteral("block"), BlockKey(status.block)},
            {QStringLiteral("blockReason"), status.blockReason},
            {QStringLiteral("superseded"), status.superseded},
            {QStringLiteral("dropped"), status.dropped},
            {QStringLiteral("tooOld"), status.tooOld},
            {QStringLiteral("tooOldHours"), status.tooOldHours},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("services"), services}}).toJson(QJsonDocument::Indented);
}
