#include "reports/ReportJson.h"

#include "reports/ReportColumns.h"
#include "station/ValueText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ReportJson {
namespace {

QJsonValue Json(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QString IsoTime(double serial)
{
    return ReportCell::DateAndTime(serial).replace(QLatin1Char(' '), QLatin1Char('T'));
}

QJsonValue Json(const std::optional<TimedValue>& value)
{
    if (!value)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("value"), value->value}, {QStringLiteral("time"), IsoTime(value->time)}};
}

QJsonValue Json(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject Units(const ReportOptions& options)
{
    return {{QStringLiteral("temperature"), TemperatureUnitLabel(options.temperatureUnit)},
            {QStringLiteral("rain"), RainUnitLabel(options.rainUnit)},
            {QStringLiteral("wind"), WindUnitLabel(options.windUnit)},
            {QStringLiteral("pressure"), PressureUnitLabel(options.pressureUnit)}};
}

QJsonObject Head(const QString& kind, const ReportOptions& options)
{
    return {{QStringLiteral("report"), kind},
            {QStringLiteral("station"), options.stationName},
            {QStringLiteral("location"), options.location},
            {QStringLiteral("units"), Units(options)},
            {QStringLiteral("heatBase"), options.heatBase},
            {QStringLiteral("coolBase"), options.coolBase},
            {QStringLiteral("minCoverage"), options.minCoverage}};
}

QJsonValue Json(const ClimateDay& day)
{
    return QJsonObject{
        {QStringLiteral("date"), day.date.toString(Qt::ISODate)},
        {QStringLiteral("coverage"), day.coverage},
        {QStringLiteral("incomplete"), day.incomplete},
        {QStringLiteral("mean"), Json(day.mean)},
        {QStringLiteral("high"), Json(day.high)},
        {QStringLiteral("low"), Json(day.low)},
        {QStringLiteral("heatingDegreeDays"), day.mean ? QJsonValue(day.heatingDegrees) : QJsonValue::Null},
        {QStringLiteral("coolingDegreeDays"), day.mean ? QJsonValue(day.coolingDegrees) : QJsonValue::Null},
        {QStringLiteral("rain"), day.rain},
        {QStringLiteral("averageWind"), Json(day.averageWind)},
        {QStringLiteral("gust"), Json(day.gust)},
        {QStringLiteral("dominantDirection"), Json(day.dominantDirection)},
    };
}

QJsonObject Json(const PeriodFigures& period)
{
    return {
        {QStringLiteral("daysWithRecords"), period.daysWithRecords},
        {QStringLiteral("incompleteDays"), period.incompleteDays},
        {QStringLiteral("mean"), Json(period.mean)},
        {QStringLiteral("meanHigh"), Json(period.meanHigh)},
        {QStringLiteral("meanLow"), Json(period.meanLow)},
        {QStringLiteral("high"), Json(period.high)},
        {QStringLiteral("low"), Json(period.low)},
        {QStringLiteral("heatingDegreeDays"), period.heatingDegrees},
        {QStringLiteral("coolingDegreeDays"), period.coolingDegrees},
        {QStringLiteral("hotDays"), period.hotDays},
        {QStringLiteral("icyDays"), period.icyDays},
        {QStringLiteral("frostDays"), period.frostDays},
        {QStringLiteral("severeFrostDays"), period.severeFrostDays},
        {QStringLiteral("rain"), period.rain},
        {QStringLiteral("wettestDay"), Json(period.wettestDay)},
        {QStringLiteral("rainDays"), QJsonArray{period.rainDaysLight, period.rainDaysModerate, period.rainDaysHeavy}},
        {QStringLiteral("averageWind"), Json(period.averageWind)},
        {QStringLiteral("gust"), Json(period.gust)},
        {QStringLiteral("dominantDirection"), Json(period.dominantDirection)},
    };
}

QJsonValue Json(const std::optional<Departure>& departure)
{
    if (!departure)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("years"), departure->years},
                       {QStringLiteral("mean"), Json(departure->temperature)},
                       {QStringLiteral("rain"), departure->rain}};
}

QJsonValue Json(const std::optional<Spell>& spell)
{
    if (!spell)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("days"), spell->days},
                       {QStringLiteral("first"), DateOfDay(spell->firstDay).toString(Qt::ISODate)},
                       {QStringLiteral("last"), DateOfDay(spell->lastDay).toString(Qt::ISODate)}};
}

QJsonObject Json(const RecordSet& set)
{
    return {
        {QStringLiteral("highestTemperature"), Json(set.highestTemperature)},
        {QStringLiteral("lowestTemperature"), Json(set.lowestTemperature)},
        {QStringLiteral("highestDailyMean"), Json(set.highestDailyMean)},
        {QStringLiteral("lowestDailyMean"), Json(set.lowestDailyMean)},
        {QStringLiteral("highestHumidity"), Json(set.highestHumidity)},
        {QStringLiteral("lowestPressure"), Json(set.lowestPressure)},
        {QStringLiteral("highestPressure"), Json(set.highestPressure)},
        {QStringLiteral("strongestGust"), Json(set.strongestGust)},
        {QStringLiteral("highestRainRate"), Json(set.highestRainRate)},
        {QStringLiteral("wettestDay"), Json(set.wettestDay)},
        {QStringLiteral("wettestMonth"), Json(set.wettestMonth)},
        {QStringLiteral("longestDrySpell"), Json(set.longestDrySpell)},
        {QStringLiteral("longestFrostSpell"), Json(set.longestFrostSpell)},
    };
}

QByteArray Text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

QByteArray Monthly(const MonthlyReport& report, const ReportOptions& options)
{
    QJsonObject object = Head(QStringLiteral("month"), options);
    object.insert(QStringLiteral("year"), report.year);
    object.insert(QStringLiteral("month"), report.month);
    QJsonArray days;
    for (const auto& day : report.days)
        days.append(day ? Json(*day) : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("days"), days);
    object.insert(QStringLiteral("total"), Json(report.total));
    object.insert(QStringLiteral("departure"), Json(report.departure));
    return Text(object);
}

QByteArray Yearly(const YearlyReport& report, const ReportOptions& options)
{
    QJsonObject object = Head(QStringLiteral("year"), options);
    object.insert(QStringLiteral("year"), report.year);
    QJsonArray months;
    for (std::size_t i = 0; i < report.months.size(); ++i) {
        if (!report.months[i]) {
            months.append(QJsonValue::Null);
            continue;
        }
        QJsonObject month = Json(*report.months[i]);
        month.insert(QStringLiteral("departure"), Json(report.departures[i]));
        months.append(month);
    }
    object.insert(QStringLiteral("months"), months);
    object.insert(QStringLiteral("total"), Json(report.total));
    return Text(object);
}

QByteArray Records(const RecordsReport& report, const ReportOptions& options)
{
    QJsonObject object = Head(QStringLiteral("records"), options);
    object.insert(QStringLiteral("allTime"), Json(report.allTime));
    QJsonObject years;
    for (const auto& [year, set] : report.years)
        years.insert(QString::number(year), Json(set));
    object.insert(QStringLiteral("years"), years);
    QJsonArray months;
    for (const RecordSet& set : report.calendarMonths)
        months.append(Json(set));
    object.insert(QStringLiteral("calendarMonths"), months);
    return Text(object);
}

} // namespace ReportJson
