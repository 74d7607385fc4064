#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ErrorStreamBoxes.h"

#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "history/ExportStoredHistory.h"
#include "history/HistoryExportFormats.h"
#include "history/HistoryUnitTexts.h"
#include "history/PdfHistoryWriter.h"
#include "station/DownloadParams.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <QRegularExpression>

namespace {

const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kFormat = QStringLiteral("format");
const QString kLanguage = QStringLiteral("language");
const QString kOut = QStringLiteral("out");

// "YYYY-MM-DD H:MM:SS", the form the history window searches with.
std::optional<double> RangeBound(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int part) { return match.captured(part).toInt(); };
    return OleDate::FromParts(number(1), number(2), number(3), number(4), number(5), number(6));
}

// The units the console had at the last download, as the browser shows them.
std::optional<DownloadParams> StoredUnits(const QString& databasePath, MessageBoxes& boxes)
{
    CRecordStore store(boxes);
    DownloadParams units;
    if (store.OpenToRead(databasePath) != 0 || store.LoadParam(CRecordStore::kParamUnits, units) != 0)
        return std::nullopt;
    return units;
}

// "tsv or pdf": the keys of every export format.
QString FormatKeys()
{
    QStringList keys;
    for (const HistoryExportFormatDescription& description : HistoryExportFormats())
        keys.append(description.key);
    const QString last = keys.takeLast();
    return keys.isEmpty() ? last : keys.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace

QList<QCommandLineOption> ExportOptions()
{
    return {
        CommandLine::DataDirOption(),
        {kFrom, QStringLiteral("Records after this local time, \"YYYY-MM-DD H:MM:SS\"."), QStringLiteral("TIME")},
        {kTo, QStringLiteral("Records up to and including this local time."), QStringLiteral("TIME")},
        {kFormat, QStringLiteral("tsv (UTF-16 text, as the \"csv\" export) or pdf."), QStringLiteral("FORMAT")},
        {kLanguage, QStringLiteral("Language of the headers, as Main.ini names it."), QStringLiteral("NAME"),
         QStringLiteral("English")},
        {kOut, QStringLiteral("The file to write."), QStringLiteral("FILE")},
    };
}

int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(ExportOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    for (const QString& option : {CommandLine::kDataDir, kFrom, kTo, kFormat, kOut}) {
        if (!parser.isSet(option)) {
            err << "skyrill-cli: export needs --data-dir, --from, --to, --format and --out\n";
            return kExitUsage;
        }
    }
    const auto from = RangeBound(parser.value(kFrom));
    const auto to = RangeBound(parser.value(kTo));
    if (!from || !to) {
        err << "skyrill-cli: --from and --to want a local time as \"YYYY-MM-DD H:MM:SS\"\n";
        return kExitUsage;
    }
    if (*to < *from) {
        err << "skyrill-cli: Time Error: --to lies before --from\n";
        return kExitUsage;
    }
    const QByteArray formatKey = parser.value(kFormat).toLatin1();
    const HistoryExportFormatDescription* format = HistoryExportFormatByKey(QLatin1StringView(formatKey));
    if (!format) {
        err << "skyrill-cli: --format is " << FormatKeys() << ", not " << parser.value(kFormat) << '\n';
        return kExitUsage;
    }
    const QString language = parser.value(kLanguage);
    InterfaceTexts texts;
    if (InterfaceLanguage::IdentifierFromName(language) == InterfaceLanguage::kDefault || !texts.Load(language)) {
        err << "skyrill-cli: no interface language is named " << language << '\n';
        return kExitUsage;
    }

    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("export"), err);
    if (!dataDirectory)
        return kExitUsage;
    const std::optional<QString> databasePath = CommandLine::ExistingDatabasePath(*dataDirectory, err);
    if (!databasePath)
        return kExitFailure;
    ErrorStreamBoxes boxes(err);
    const auto units = StoredUnits(*databasePath, boxes);
    if (!units)
        return kExitFailure;

    const bool chinese = language == QLatin1String("Chinese");
    HistoryExporter exporter({parser.value(kOut), format->format,
                              HistoryHeaders::Build(texts, HistoryUnitTexts::FromParams(*units)),
                              PdfHistoryWriter::PageFont(chinese)});
    const HistoryExportResult result = ExportStoredHistory(exporter, *databasePath, boxes, {*from, *to}, *units);
    switch (result.status) {
    case HistoryExportResult::Status::Written: out << parser.value(kOut) << '\n'; return kExitOk;
    case HistoryExportResult::Status::NothingToWrite:
        err << "skyrill-cli: no records in the range; a PDF needs at least one, nothing was written\n";
        return kExitFailure;
    case HistoryExportResult::Status::Cancelled:
    case HistoryExportResult::Status::Failed: break;
    }
    err << "skyrill-cli: the export failed: " << result.error << '\n';
    return kExitFailure;
}
