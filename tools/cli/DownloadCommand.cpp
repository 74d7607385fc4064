#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ErrorStreamBoxes.h"

#include "link/ConsoleReader.h"
#include "settings/DataDirectory.h"
#include "link/StationLink.h"
#include "store/CBrelvaneDoc.h"
#include "store/DownloadFolderLock.h"
#include "store/FolderLinkLock.h"
#include "store/LinkHistoryConsole.h"

#include <QDir>

QList<QCommandLineOption> DownloadOptions()
{
    return QList<QCommandLineOption>{CommandLine::DataDirOption()} + CommandLine::ConsoleOptions();
}

int RunDownload(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(DownloadOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("download"), err);
    if (!dataDirectory)
        return kExitUsage;
    const auto console = CommandLine::Console(parser, err);
    if (!console)
        return kExitUsage;

    // The program that keeps the folder's console link downloads into it itself; this one leaves the console alone.
    if (const auto holder = FolderLinkLock::OtherHolder(*dataDirectory)) {
        err << "skyrill-cli: the console link of " << QDir::toNativeSeparators(*dataDirectory) << " is held by "
            << holder->Text() << ", which downloads into it; nothing was done\n";
        return kExitFailure;
    }
    const PrivateFolder::Access access = DataDirectory::MakePrivate(*dataDirectory);
    if (access == PrivateFolder::Access::OpenToOthers || access == PrivateFolder::Access::OtherOwner)
        err << "skyrill-cli: warning: other users have rights on " << QDir::toNativeSeparators(*dataDirectory)
            << " and they cannot be taken away\n";
    ErrorStreamBoxes boxes(err);
    CBrelvaneDoc document(*dataDirectory, boxes);

    const auto link = CommandLine::ConnectConsole(*console, err);
    if (!link)
        return kExitFailure;
    ConsoleReader reader(*link);
    // As the program does before a download: the live pressures give the
    // relative pressure of the records, the settings the units stored with them.
    StationData live = document.Snapshot();
    if (!reader.ReadCurrent(live) || !document.ReadStationSettings(reader)) {
        err << "skyrill-cli: the console did not deliver its current readings and settings\n";
        return kExitFailure;
    }
    document.StationDataShared().Modify([&live](StationData& data) {
        data.Current = live.Current;
        data.LiveRelPressure = live.LiveRelPressure;
        data.LiveAbsPressure = live.LiveAbsPressure;
    });

    LinkHistoryConsole history(*link, reader);
    const DownloadResult downloaded = document.DownloadHistory(history);
    const StationData block = document.Snapshot();
    if (downloaded == DownloadResult::Busy) {
        const QString holder = DownloadFolderLock::HolderText(*dataDirectory);
        err << "skyrill-cli: " << QDir::toNativeSeparators(*dataDirectory) << " is held by "
            << (holder.isEmpty() ? QStringLiteral("another download") : holder) << "; nothing was stored\n";
        return kExitFailure;
    }
    if (downloaded != DownloadResult::Completed) {
        // A database error has had its line from the store; a cause it did not tell is told here.
        const QString cause = document.LastDownloadFailure();
        err << "skyrill-cli: the download stopped early after " << block.Download.FetchedCount
            << " records; nothing was stored" << (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause) << '\n';
        return kExitFailure;
    }
    out << "fetched " << block.Download.FetchedCount << " records, rain sums of " << block.Download.RainDoneCount
        << '\n';
    out << "stored into " << QDir::toNativeSeparators(document.DatabasePath()) << '\n';
    out << "position: page " << block.Params.m_nPage << ", record " << block.Params.m_nPage_Record << '\n';
    if (const auto report = document.LastSyncReport())
        out << report->Text() << '\n';
    out.flush();
    return kExitOk;
}
