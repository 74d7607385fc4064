#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "store/DatabaseNames.h"
#include "upload/UploadStatusReport.h"

#include <QDir>

namespace {

const QString kDataDir = QStringLiteral("data-dir");
const QString kJson = QStringLiteral("json");

} // namespace

QList<QCommandLineOption> UploadStatusOptions()
{
    return {
        {kDataDir, QStringLiteral("The folder of Tallowfen.db."), QStringLiteral("DIR")},
        {kJson, QStringLiteral("Print JSON for scripts instead of one line per service.")},
    };
}

int RunUploadStatus(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(UploadStatusOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    if (!parser.isSet(kDataDir)) {
        err << "skyrill-cli: upload-status needs --data-dir\n";
        return kExitUsage;
    }

    const QString databasePath =
        QDir(parser.value(kDataDir)).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    QString error;
    const auto statuses = ReadUploadStatuses(databasePath, &error);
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
