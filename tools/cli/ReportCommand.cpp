#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ErrorStreamBoxes.h"

#include "reports/ReportRender.h"
#include "reports/ReportSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString kMonth = QStringLiteral("month");
const QString kYear = QStringLiteral("year");
const QString kRecords = QStringLiteral("records");
const QString kFormat = QStringLiteral("format");
const QString kOut = QStringLiteral("out");

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

// --month YYYY-MM, --year YYYY or --records; nothing (after a complaint) otherwise.
std::optional<ReportRequest> RequestOf(const QCommandLineParser& parser, QTextStream& err)
{
    const int chosen
        = (parser.isSet(kMonth) ? 1 : 0) + (parser.isSet(kYear) ? 1 : 0) + (parser.isSet(kRecords) ? 1 : 0);
    if (chosen != 1) {
        err << "skyrill-cli: report needs one of --month YYYY-MM, --year YYYY and --records\n";
        return std::nullopt;
    }
    if (parser.isSet(kRecords))
        return ReportRequest{ReportRequest::Kind::Records};
    static const QRegularExpression monthForm(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    static const QRegularExpression yearForm(QStringLiteral("^(\\d{4})$"));
    const bool month = parser.isSet(kMonth);
    const auto match = (month ? monthForm : yearForm).match(parser.value(month ? kMonth : kYear).trimmed());
    const int year = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int monthNumber = month && match.hasMatch() ? match.captured(2).toInt() : 1;
    if (year < kFirstYear || year > kLastYear || monthNumber < 1 || monthNumber > 12) {
        err << "skyrill-cli: --month wants YYYY-MM and --year YYYY\n";
        return std::nullopt;
    }
    return ReportRequest{month ? ReportRequest::Kind::Month : ReportRequest::Kind::Year, year, monthNumber};
}

std::optional<ReportFormat> FormatOf(const QString& name)
{
    if (name == QStringLiteral("txt"))
        return ReportFormat::Text;
    if (name == QStringLiteral("json"))
        return ReportFormat::Json;
    if (name == QStringLiteral("html"))
        return ReportFormat::Html;
    return std::nullopt;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

QList<QCommandLineOption> ReportOptionsOfCli()
{
    return {
        CommandLine::DataDirOption(),
        {kMonth, QStringLiteral("The monthly summary of this month."), QStringLiteral("YYYY-MM")},
        {kYear, QStringLiteral("The yearly summary of this year."), QStringLiteral("YYYY")},
        {kRecords, QStringLiteral("The records of the archive: all-time, per year and per calendar month.")},
        {kFormat, QStringLiteral("txt (the fixed-width layout), json or html."), QStringLiteral("FORMAT"),
         QStringLiteral("txt")},
        {kOut, QStringLiteral("The file to write instead of printing."), QStringLiteral("FILE")},
    };
}

int RunReport(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(ReportOptionsOfCli());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("report"), err);
    if (!dataDirectory)
        return kExitUsage;
    const auto request = RequestOf(parser, err);
    if (!request)
        return kExitUsage;
    const auto format = FormatOf(parser.value(kFormat));
    if (!format) {
        err << "skyrill-cli: --format is txt, json or html\n";
        return kExitUsage;
    }
    const QString databasePath = CommandLine::DatabasePath(*dataDirectory);
    if (!QFile::exists(databasePath)) {
        err << "skyrill-cli: there is no database " << QDir::toNativeSeparators(databasePath) << '\n';
        return kExitFailure;
    }
    ErrorStreamBoxes boxes(err);
    const auto archive = LoadClimateArchive(*dataDirectory, boxes);
    if (!archive)
        return kExitFailure;
    const QByteArray bytes = RenderReport(*archive, *request, *format);
    if (!parser.isSet(kOut)) {
        out << QString::fromUtf8(bytes);
        return kExitOk;
    }
    if (!WriteFile(parser.value(kOut), bytes)) {
        err << "skyrill-cli: cannot write " << QDir::toNativeSeparators(parser.value(kOut)) << '\n';
        return kExitFailure;
    }
    return kExitOk;
}
