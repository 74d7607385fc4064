#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ErrorStreamBoxes.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

const QString kJson = QStringLiteral("json");
const QString kRestore = QStringLiteral("restore");

QString TimeText(double serial)
{
    return OleDate::ToQDateTime(serial).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "YYYY-MM-DD HH:MM[:SS] to YYYY-MM-DD HH:MM[:SS]" (or ".." between), as the sync report names a span.
std::optional<std::pair<double, double>> Span(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2}) (\d{1,2}):(\d{2})(?::(\d{2}))?\s*(?:to|\.\.)\s*)"
                       R"((\d{4})-(\d{2})-(\d{2}) (\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto bound = [&match](int first) {
        const auto part = [&](int i) { return match.captured(first + i).toInt(); };
        return OleDate::FromParts(part(0), part(1), part(2), part(3), part(4), part(5));
    };
    const auto from = bound(1);
    const auto to = bound(7);
    if (!from || !to || *to < *from)
        return std::nullopt;
    // A span named to the minute takes that whole minute's end.
    const bool toTheMinute = match.captured(12).isEmpty();
    return std::pair{*from, toTheMinute ? OleDate::AddSeconds(*to, 59) : *to};
}

QJsonObject EntryJson(const SetAsideRecords::Entry& entry)
{
    const WeatherRecord& record = entry.record;
    return {
        {QStringLiteral("Time"), TimeText(record.Time)},
        {QStringLiteral("UtcOffsetMinutes"), record.UtcOffset},
        {QStringLiteral("SetAsideAt"), TimeText(entry.setAsideAt)},
        {QStringLiteral("Reason"), QString::fromStdString(SetAsideRecords::ReasonText(entry.reason))},
        {QStringLiteral("OutTemp"), static_cast<double>(record.OutTemp)},
        {QStringLiteral("OutHumi"), record.OutHumi},
        {QStringLiteral("AbsPressure"), static_cast<double>(record.AbsPressure)},
        {QStringLiteral("Rain"), static_cast<double>(record.Rain)},
    };
}

void PrintEntries(const std::vector<SetAsideRecords::Entry>& entries, bool json, QTextStream& out)
{
    if (json) {
        QJsonArray array;
        for (const SetAsideRecords::Entry& entry : entries)
            array.append(EntryJson(entry));
        out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)) << '\n';
        return;
    }
    for (const SetAsideRecords::Entry& entry : entries)
        out << TimeText(entry.record.Time) << " (UTC" << (entry.record.UtcOffset < 0 ? "" : "+")
            << entry.record.UtcOffset << " min): set aside " << TimeText(entry.setAsideAt) << ", "
            << QString::fromStdString(SetAsideRecords::ReasonText(entry.reason)) << '\n';
    out << entries.size() << " records set aside\n";
}

} // namespace

QList<QCommandLineOption> SetAsideOptions()
{
    return {
        CommandLine::DataDirOption(),
        {kJson, QStringLiteral("Print JSON for scripts instead of one line per record.")},
        {kRestore,
         QStringLiteral("Move the records set aside in this span of local times into the history, replacing the "
                        "stored records of their times: \"YYYY-MM-DD HH:MM to YYYY-MM-DD HH:MM\"."),
         QStringLiteral("SPAN")},
    };
}

int RunSetAside(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(SetAsideOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("set-aside"), err);
    if (!dataDirectory)
        return kExitUsage;
    std::optional<std::pair<double, double>> span;
    if (parser.isSet(kRestore)) {
        span = Span(parser.value(kRestore));
        if (!span) {
            err << "skyrill-cli: --restore wants a span as \"YYYY-MM-DD HH:MM to YYYY-MM-DD HH:MM\"\n";
            return kExitUsage;
        }
    }
    const std::optional<QString> databasePath = CommandLine::ExistingDatabasePath(*dataDirectory, err);
    if (!databasePath)
        return kExitFailure;

    ErrorStreamBoxes boxes(err);
    CRecordStore store(boxes);
    if (store.Open(*databasePath) != 0)
        return kExitFailure;
    if (span) {
        int restored = 0;
        if (store.RestoreSetAside(span->first, span->second, restored) != 0)
            return kExitFailure;
        out << restored << " records restored into the history\n";
        out.flush();
        return kExitOk;
    }
    std::vector<SetAsideRecords::Entry> entries;
    if (store.ListSetAside(entries) != 0)
        return kExitFailure;
    PrintEntries(entries, parser.isSet(kJson), out);
    out.flush();
    return kExitOk;
}
