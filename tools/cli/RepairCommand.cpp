#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "store/DatabaseError.h"
#include "store/DatabaseRepair.h"
#include "store/DownloadFolderLock.h"

#include <QDir>
#include <QFile>

QList<QCommandLineOption> RepairOptions()
{
    return {CommandLine::DataDirOption()};
}

int RunRepair(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(RepairOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("repair"), err);
    if (!dataDirectory)
        return kExitUsage;
    const QString databasePath = CommandLine::DatabasePath(*dataDirectory);
    const QString shownPath = QDir::toNativeSeparators(databasePath);
    if (!QFile::exists(databasePath)) {
        err << "skyrill-cli: there is no database " << shownPath << '\n';
        return kExitFailure;
    }
    // The program downloads under this lock: no download may write while the file moves.
    DownloadFolderLock folder(*dataDirectory);
    if (!folder.TryLock()) {
        err << "skyrill-cli: a download into " << QDir::toNativeSeparators(*dataDirectory)
            << " is running; close the program and try again\n";
        return kExitFailure;
    }
    try {
        if (!DatabaseRepair::IsDamaged(databasePath)) {
            out << "The database " << shownPath << " passed its check: nothing to repair.\n";
            return kExitOk;
        }
        const DatabaseRepair::Outcome outcome = DatabaseRepair::Repair(databasePath);
        out << "The damaged database is kept as " << QDir::toNativeSeparators(outcome.damagedCopy) << ".\n"
            << outcome.recordsKept << " records were carried into a new " << shownPath << "; " << outcome.unreadableRows
            << " rows could not be read.\n";
        if (outcome.recordsSetAside > 0)
            out << outcome.recordsSetAside
                << " records held values the console cannot record (the damage changed them) and were left in the "
                   "damaged copy.\n";
        out << "The next download reads the console's whole memory and stores again the records it still holds.\n";
    } catch (const DatabaseError& error) {
        err << "skyrill-cli: " << error.Text(databasePath) << '\n';
        return kExitFailure;
    }
    out.flush();
    return kExitOk;
}
