#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "upload/UploadStatusReport.h"

namespace {

const QString kJson = QStringLiteral("json");

} // namespace

QList<QCommandLineOption> UploadStatusOptions()
{
    return {
        CommandLine::DataDirOption(),
        {kJson, QStringLiteral("Print JSON for scripts instead of one line per service.")},
    };
}

int RunUploadStatus(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(UploadStatusOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory
        = CommandLine::DataDirectory(parser, QStringLiteral("upload-status"), err);
    if (!dataDirectory)
        return kExitUsage;

    const QString databasePath = CommandLine::DatabasePath(*dataDirectory);
    QString error;
    const auto statuses = ReadUploadStatuses(databasePath, CommandLine::SettingsPath(*dataDirectory), &error);
    if (!statuses) {
        err << "skyrill-cli: " << error << '\n';
        return kExitFailure;
    }
    if (parser.isSet(kJson))
        out << QString::fromUtf8(UploadStatusJson(*statuses));
    else
        out << UploadStatusText(*statuses);
    out.flush();
    return kExitOk;
}
