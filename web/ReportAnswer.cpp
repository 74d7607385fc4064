#include "web/ReportAnswer.h"

#include "reports/ReportRender.h"
#include "reports/ReportSource.h"
#include "station/MessageBoxes.h"
#include "store/DatabaseNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <variant>

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

// What the store would have shown: only that it failed matters here, and
// its words may name the file's path, which no answer does.
class SilentBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        static_cast<void>(request);
        return BoxResult::Ok;
    }
};

std::variant<ReportRequest, ApiError> RequestOf(const QString& path)
{
    if (path == QStringLiteral("records"))
        return ReportRequest{ReportRequest::Kind::Records};
    static const QRegularExpression form(QStringLiteral("^(month)/(\\d{4})-(\\d{2})$|^(year)/(\\d{4})$"));
    const auto match = form.match(path);
    if (!match.hasMatch())
        return ApiError{404, QString(), QStringLiteral("no such report: month/YYYY-MM, year/YYYY or records")};
    const bool month = !match.captured(1).isEmpty();
    const int year = (month ? match.captured(2) : match.captured(5)).toInt();
    const int monthNumber = month ? match.captured(3).toInt() : 1;
    if (year < kFirstYear || year > kLastYear || monthNumber < 1 || monthNumber > 12)
        return ApiError{404, QString(), QStringLiteral("no such month or year")};
    return ReportRequest{month ? ReportRequest::Kind::Month : ReportRequest::Kind::Year, year, monthNumber};
}

} // namespace

HttpReply ReportAnswer(const QString& path, const QUrlQuery& query, const QString& databasePath)
{
    for (const auto& [name, value] : query.queryItems())
        if (name != QStringLiteral("format"))
            return HttpReply::Error({400, name, QStringLiteral("unknown parameter")});
    const QString format = query.queryItemValue(QStringLiteral("format"));
    if (!format.isEmpty() && format != QStringLiteral("json") && format != QStringLiteral("txt"))
        return HttpReply::Error({400, QStringLiteral("format"), QStringLiteral("json or txt")});
    const auto request = RequestOf(path);
    if (const ApiError* error = std::get_if<ApiError>(&request))
        return HttpReply::Error(*error);

    // The reports read the database of the folder; opening a missing one
    // would make it, which the server never does.
    const QString folder = QFileInfo(databasePath).absolutePath();
    SilentBoxes boxes;
    const std::optional<ClimateArchive> archive
        = QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)))
        ? LoadClimateArchive(folder, boxes)
        : std::nullopt;
    if (!archive)
        return HttpReply::Error({503, QString(), QStringLiteral("the history database cannot be read now")});
    const bool text = format == QStringLiteral("txt");
    return {200, text ? "text/plain; charset=utf-8" : "application/json",
            RenderReport(*archive, std::get<ReportRequest>(request), text ? ReportFormat::Text : ReportFormat::Json)};
}
