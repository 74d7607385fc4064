#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <span>

// One subcommand of skyrill-cli: its name, a one-line synopsis, the function
// that runs it with the arguments after the name, and the options it takes,
// which its help lists. A command writes its results to out and its
// complaints to err, and returns the exit code.
struct CliCommand {
    const char* name;
    const char* synopsis;
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
    QList<QCommandLineOption> (*options)() = nullptr;
};

// Exit codes shared by the commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the console or the database failed
inline constexpr int kExitUsage = 2;

// Every command the tool knows, in the order the help lists them.
std::span<const CliCommand> CliCommands();

int RunDiscover(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunLive(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunDownload(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunWatch(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunSettings(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunUploadStatus(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunSetAside(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunStatus(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunRepair(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunMqttTest(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunReport(const QStringList& arguments, QTextStream& out, QTextStream& err);

QList<QCommandLineOption> DiscoverOptions();
QList<QCommandLineOption> LiveOptions();
QList<QCommandLineOption> DownloadOptions();
QList<QCommandLineOption> WatchOptions();
QList<QCommandLineOption> SettingsOptions();
QList<QCommandLineOption> UploadStatusOptions();
QList<QCommandLineOption> SetAsideOptions();
QList<QCommandLineOption> StatusOptions();
QList<QCommandLineOption> RepairOptions();
QList<QCommandLineOption> ExportOptions();
QList<QCommandLineOption> MqttTestOptions();
QList<QCommandLineOption> ReportOptionsOfCli();
