#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "store/FolderLinkLock.h"
#include "store/ServiceStateFile.h"
#include "upload/ServiceStatusReport.h"
#include "upload/UploadStatusReport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kJson = QStringLiteral("json");

QString LocalText(const QDateTime& utc)
{
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("never");
}

void StatusText(const FolderStatus& status, const std::optional<std::vector<UploadStatus>>& uploads,
                const QString& uploadError, QTextStream& out)
{
    if (status.ServiceRuns())
        out << "service: running, PID " << status.holder->pid << '\n';
    else if (status.holder)
        out << "service: not running; the folder's console link is held by " << status.holder->Text() << '\n';
    else
        out << "service: not running\n";
    if (status.Connected())
        out << "console: " << (status.state.consoleName.isEmpty() ? QString() : status.state.consoleName + u' ')
            << "at " << status.state.consoleAddress << ", connected since " << LocalText(status.state.connectedSinceUtc)
            << '\n';
    else
        out << "console: not connected\n";
    out << "last live read: " << LocalText(status.state.lastLiveReadUtc) << '\n';
    out << "last download: " << LocalText(status.state.lastDownloadUtc) << '\n';
    if (!status.state.lastSyncReport.isEmpty())
        out << "  " << status.state.lastSyncReport << '\n';
    if (uploads)
        out << UploadStatusText(*uploads);
    else
        out << "uploads: " << uploadError << '\n';
}

} // namespace

QList<QCommandLineOption> StatusOptions()
{
    return {
        CommandLine::DataDirOption(),
        {kJson, QStringLiteral("Print one JSON object for scripts.")},
    };
}

int RunStatus(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(StatusOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("status"), err);
    if (!dataDirectory)
        return kExitUsage;
    if (!QDir(*dataDirectory).exists()) {
        err << "skyrill-cli: there is no data folder " << QDir::toNativeSeparators(*dataDirectory) << '\n';
        return kExitFailure;
    }

    FolderStatus status;
    status.holder = FolderLinkLock::OtherHolder(*dataDirectory);
    status.state = ServiceStateFile(*dataDirectory).Read().value_or(ServiceState{});
    QString uploadError;
    const auto uploads = ReadUploadStatuses(CommandLine::DatabasePath(*dataDirectory),
                                            CommandLine::SettingsPath(*dataDirectory), &uploadError);
    if (parser.isSet(kJson))
        out << QString::fromUtf8(QJsonDocument(ServiceStatusJson(status, uploads)).toJson(QJsonDocument::Indented));
    else
        StatusText(status, uploads, uploadError, out);
    out.flush();
    return kExitOk;
}
