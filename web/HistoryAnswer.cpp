#include "web/HistoryAnswer.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/DownloadParams.h"
#include "station/RecordJson.h"
#include "station/Units.h"
#include "store/GraphPointValue.h"
#include "store/LocalTimeOffsets.h"
#include "store/ReadOnlyHistory.h"
#include "store/SeriesDecimation.h"
#include "web/HistoryRequest.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

constexpr int kPageRows = 5000;

// The range's bounds, local times as asked, in UTC by the zone's rules.
QByteArray UtcText(double serial)
{
    return OleDate::ToQDateTime(serial).toUTC().toString(Qt::ISODate).toLatin1();
}

QByteArray InstantText(qint64 utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toString(Qt::ISODate).toLatin1();
}

// A stored row's time in UTC by the offset its download gave it, which keeps
// the two records of the hour the clocks go back apart.
QByteArray UtcText(const WeatherRecord& stored)
{
    const WeatherRecord record = WithKnownOffset(stored);
    return InstantText(UtcSecondsOf(record.Time, record.UtcOffset));
}

std::optional<double> FieldValue(const WeatherRecord& record, const RecordFields::Field& field)
{
    if (field.single)
        return IsNoValue(record.*field.single) ? std::nullopt : std::optional<double>(record.*field.single);
    return IsNoValue(record.*field.integer) ? std::nullopt : std::optional<double>(record.*field.integer);
}

// The value as the live JSON writes it: the shortest decimal of the float.
QByteArray NumberText(const RecordFields::Field& field, double value)
{
    if (field.integer)
        return QByteArray::number(static_cast<long long>(value));
    return QByteArray::number(RecordNumber(static_cast<float>(value)).toDouble(), 'g', QLocale::FloatingPointShortest);
}

// The units the readings are stored in.
DownloadParams StoredUnits()
{
    DownloadParams units;
    units.LightUnit = UnitCode::Lux;
    return units;
}

// Writes the rows of either format as they come.
class RowWriter {
public:
    RowWriter(const HistoryRequest& request, bool reduced, const DownloadParams& units) : m_request(request)
    {
        const DownloadParams labelled = request.shownUnits ? units : StoredUnits();
        for (const RecordFields::Field* field : m_request.fields)
            m_shown.emplace_back(RecordFields::NameText(field->name), labelled);
        if (m_request.csv) {
            m_body = "Time";
            for (const RecordFields::Field* field : m_request.fields)
                m_body += ',' + RecordFields::NameText(field->name).toLatin1();
            m_body += '\n';
            return;
        }
        m_body = "{\"From\":\"" + UtcText(request.from) + "\",\"To\":\"" + UtcText(request.to) + "\",\"Fields\":[";
        for (std::size_t at = 0; at < m_request.fields.size(); ++at)
            m_body += (at ? ",\"" : "\"") + RecordFields::NameText(m_request.fields[at]->name).toLatin1() + '"';
        m_body += "],\"Units\":[";
        for (std::size_t at = 0; at < m_shown.size(); ++at)
            m_body += (at ? ",\"" : "\"") + m_shown[at].UnitLabel().toUtf8() + '"';
        m_body += "],\"Reduced\":" + QByteArray(reduced ? "true" : "false") + ",\"Rows\":[";
    }

    void Row(const QByteArray& utcTime, const std::vector<std::optional<double>>& values)
    {
        if (!m_request.csv)
            m_body += m_rows ? ",[\"" : "[\"";
        m_body += utcTime;
        if (!m_request.csv)
            m_body += '"';
        for (std::size_t at = 0; at < values.size(); ++at) {
            m_body += ',';
            if (values[at])
                m_body
                    += NumberText(*m_request.fields[at], m_request.shownUnits ? m_shown[at](*values[at]) : *values[at]);
            else if (!m_request.csv)
                m_body += "null";
        }
        m_body += m_request.csv ? "\n" : "]";
        ++m_rows;
    }

    HistoryBody Finish()
    {
        if (m_request.csv)
            return {"text/csv; charset=utf-8", std::move(m_body)};
        m_body += "]}";
        return {"application/json", std::move(m_body)};
    }

private:
    const HistoryRequest& m_request;
    std::vector<GraphPointValue> m_shown; // one for each field
    QByteArray m_body;
    long long m_rows = 0;
};

QStringList ColumnNames(const HistoryRequest& request)
{
    QStringList names{QString::fromLatin1(RecordFields::UtcOffset)};
    for (const RecordFields::Field* field : request.fields)
        names << RecordFields::NameText(field->name);
    return names;
}

// Calls `take` with each record of the range, a page at a time.
template <typename Take>
void EachRecord(RecordRangePager& pager, const HistoryRequest& request, Take&& take)
{
    const QStringList columns = ColumnNames(request);
    std::optional<RangeKey> after;
    do {
        const RecordPage page = pager.Read(request.from, request.to, after, kPageRows, columns);
        for (const WeatherRecord& record : page.records)
            take(record);
        after = page.next;
    } while (after);
}

HistoryBody StoredRows(RecordRangePager& pager, const HistoryRequest& request, const DownloadParams& units)
{
    RowWriter writer(request, false, units);
    std::vector<std::optional<double>> values(request.fields.size());
    EachRecord(pager, request, [&](const WeatherRecord& record) {
        for (std::size_t at = 0; at < request.fields.size(); ++at)
            values[at] = FieldValue(record, *request.fields[at]);
        writer.Row(UtcText(record), values);
    });
    return writer.Finish();
}

// Each column reduced on its own; a row of the answer for each instant some
// column kept, null in the columns that kept nothing there.
HistoryBody ReducedRows(ReducedRangeReader& reducer, const HistoryRequest& request, const DownloadParams& units)
{
    const int columns = request.points / static_cast<int>(ColumnDecimator::kPointsPerColumn);
    const std::vector<std::vector<ReducedPoint>> reduced
        = reducer.Read(request.from, request.to, request.fields, columns);

    struct Kept {
        qint64 utcSeconds;
        std::size_t field;
        double value;
    };
    std::vector<Kept> kept;
    for (std::size_t at = 0; at < reduced.size(); ++at)
        for (const ReducedPoint& point : reduced[at])
            kept.push_back({point.utcSeconds, at, point.value});
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.utcSeconds < b.utcSeconds; });

    RowWriter writer(request, true, units);
    std::vector<std::optional<double>> values(request.fields.size());
    for (std::size_t at = 0; at < kept.size();) {
        std::fill(values.begin(), values.end(), std::nullopt);
        const qint64 utcSeconds = kept[at].utcSeconds;
        for (; at < kept.size() && kept[at].utcSeconds == utcSeconds; ++at)
            values[kept[at].field] = kept[at].value;
        writer.Row(InstantText(utcSeconds), values);
    }
    return writer.Finish();
}

} // namespace

std::variant<HistoryBody, ApiError> HistoryAnswer(ReadOnlyHistory& history, const HistoryRequest& request,
                                                  const std::optional<DownloadParams>& consoleUnits)
{
    const DownloadParams units = consoleUnits.value_or(StoredUnits());
    // The reduced columns are bounded as the raw rows are.
    const auto reducedRows = static_cast<long long>(request.points) * static_cast<long long>(request.fields.size());
    if (reducedRows > HistoryRequest::kMostRawRows)
        return ApiError{400, QStringLiteral("points"),
                        QStringLiteral("%1 points of %2 columns is more than the %3 one answer may carry")
                            .arg(request.points)
                            .arg(request.fields.size())
                            .arg(HistoryRequest::kMostRawRows)};
    // Counted only as far as the choice needs: a year of rows costs a count.
    RecordRangePager& pager = history.Pager();
    if (request.points > 0 && pager.CountUpTo(request.from, request.to, request.points + 1LL) > request.points)
        return ReducedRows(history.Reducer(), request, units);
    if (request.points == 0
        && pager.CountUpTo(request.from, request.to, HistoryRequest::kMostRawRows + 1) > HistoryRequest::kMostRawRows)
        return ApiError{400, QStringLiteral("points"),
                        QStringLiteral("the range holds %1 stored rows, more than the %2 one answer may carry: ask "
                                       "for points=N or a shorter range")
                            .arg(pager.Count(request.from, request.to))
                            .arg(HistoryRequest::kMostRawRows)};
    return StoredRows(pager, request, units);
}
