#include "reports/NoaaText.h"

#include "reports/ReportColumns.h"
#include "station/OleDate.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <array>
#include <functional>

namespace NoaaText {
namespace {

using namespace ReportCell;

constexpr std::array<int, 14> kMonthlyWidths = {4, 7, 7, 6, 7, 6, 6, 6, 7, 6, 6, 6, 5, 2};
constexpr std::array<int, 17> kYearlyTemperatureWidths = {5, 3, 7, 7, 7, 6, 7, 7, 7, 4, 7, 4, 6, 6, 6, 6, 2};
constexpr std::array<int, 10> kYearlyRainWidths = {5, 3, 8, 8, 8, 5, 7, 7, 7, 1};
constexpr std::array<int, 7> kYearlyWindWidths = {5, 3, 7, 7, 5, 5, 1};

const QString kIncompleteMark = QStringLiteral("*");

QString Title(const QString& title)
{
    return QString(std::max<qsizetype>(0, (80 - title.size()) / 2), QLatin1Char(' ')) + title + QLatin1Char('\n');
}

QString Header(const QString& title, const ReportOptions& options)
{
    QString text = Title(title) + QLatin1Char('\n');
    if (!options.stationName.isEmpty())
        text += QStringLiteral("NAME: ") + options.stationName + QLatin1Char('\n');
    if (!options.location.isEmpty())
        text += QStringLiteral("LOCATION: ") + options.location + QLatin1Char('\n');
    text += QStringLiteral("TEMPERATURE (%1), RAIN (%2), WIND SPEED (%3)\n\n")
                .arg(TemperatureUnitLabel(options.temperatureUnit), RainUnitLabel(options.rainUnit),
                     WindUnitLabel(options.windUnit));
    return text;
}

std::optional<double> ValueOf(const std::optional<TimedValue>& value)
{
    return value ? std::optional<double>(value->value) : std::nullopt;
}
QString TimeOf(const std::optional<TimedValue>& value)
{
    return value ? ClockTime(value->time) : QString();
}
QString DayOf(const std::optional<TimedValue>& value)
{
    return value ? DayOfMonth(value->time) : QString();
}
QString MonthOf(const std::optional<TimedValue>& value)
{
    if (!value)
        return {};
    const auto parts = OleDate::ToParts(value->time);
    return parts ? MonthAbbreviation(parts->month) : QString();
}
QString Direction(const std::optional<int>& degrees)
{
    return degrees ? QString::number(*degrees) : QString();
}
QString Threshold(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString DayLine(int dayOfMonth, const std::optional<ClimateDay>& day, const ReportOptions& options)
{
    const ReportColumns columns(kMonthlyWidths);
    if (!day)
        return columns.Line({Count(dayOfMonth)});
    const int t = TemperatureDecimals();
    return columns.Line({Count(dayOfMonth), Number(day->mean, t), Number(ValueOf(day->high), t), TimeOf(day->high),
                         Number(ValueOf(day->low), t), TimeOf(day->low),
                         Number(day->mean ? std::optional(day->heatingDegrees) : std::nullopt, 1),
                         Number(day->mean ? std::optional(day->coolingDegrees) : std::nullopt, 1),
                         Number(day->rain, RainDecimals(options)), Number(day->averageWind, WindDecimals(options)),
                         Number(ValueOf(day->gust), WindDecimals(options)), TimeOf(day->gust),
                         Direction(day->dominantDirection), day->incomplete ? kIncompleteMark : QString()});
}

QString DepartureLine(const std::optional<Departure>& departure, const ReportOptions& options)
{
    if (!departure)
        return QStringLiteral("Departure from normal: fewer than three earlier years of this month\n");
    return QStringLiteral("Departure from normal (%1 earlier years): mean %2, rain %3\n")
        .arg(departure->years)
        .arg(departure->temperature ? Signed(departure->temperature, TemperatureDecimals()) : QStringLiteral("-"),
             Signed(departure->rain, RainDecimals(options)));
}

QString CountsAndNotes(const PeriodFigures& total, const ReportOptions& options, bool dayOfMonth)
{
    const DayThresholds limits = ThresholdsFor(options);
    const int t = TemperatureDecimals();
    const int r = RainDecimals(options);
    QString text;
    text += QStringLiteral("Max >= %1: %2\n").arg(Threshold(limits.hot, t)).arg(total.hotDays);
    text += QStringLiteral("Max <= %1: %2\n").arg(Threshold(limits.icy, t)).arg(total.icyDays);
    text += QStringLiteral("Min <= %1: %2\n").arg(Threshold(limits.frost, t)).arg(total.frostDays);
    text += QStringLiteral("Min <= %1: %2\n").arg(Threshold(limits.severeFrost, t)).arg(total.severeFrostDays);
    if (total.wettestDay)
        text += QStringLiteral("Max rain: %1 on %2\n")
                    .arg(Number(total.wettestDay->value, r),
                         dayOfMonth ? QStringLiteral("day ") + DayOfMonth(total.wettestDay->time)
                                    : Date(total.wettestDay->time));
    text += QStringLiteral("Days of rain: %1 (>= %2), %3 (>= %4), %5 (>= %6)\n")
                .arg(total.rainDaysLight)
                .arg(Threshold(limits.rainLight, r))
                .arg(total.rainDaysModerate)
                .arg(Threshold(limits.rainModerate, r))
                .arg(total.rainDaysHeavy)
                .arg(Threshold(limits.rainHeavy, r));
    text += QStringLiteral("Heat base: %1  Cool base: %2\n")
                .arg(Threshold(options.heatBase, 1), Threshold(options.coolBase, 1));
    if (total.incompleteDays > 0)
        text += QStringLiteral("%1 incomplete: its records cover less than %2 % of the day (%3 such days)\n")
                    .arg(kIncompleteMark)
                    .arg(qRound(options.minCoverage * 100.0))
                    .arg(total.incompleteDays);
    return text;
}

// The cells of a section's line after its year and month: a month's, or the year's (yearLine).
using SectionCells = std::function<QStringList(const PeriodFigures&, const std::optional<Departure>&, bool yearLine)>;

// A yearly section's month lines (a month without records shows only its number), its rule and the year's line.
QString SectionBody(const YearlyReport& report, const ReportColumns& columns, const SectionCells& cells)
{
    QString text;
    const QString year = QString::number(report.year);
    for (int month = 1; month <= 12; ++month) {
        const auto index = static_cast<std::size_t>(month - 1);
        QStringList line{year, QString::number(month)};
        if (report.months[index])
            line += cells(*report.months[index], report.departures[index], false);
        text += columns.Line(line) + QLatin1Char('\n');
    }
    return text + columns.Rule() + QLatin1Char('\n')
        + columns.Line(QStringList{QString(), QString()} + cells(report.total, std::nullopt, true)) + QLatin1Char('\n');
}

QString YearlyTemperature(const YearlyReport& report, const ReportOptions& options)
{
    const ReportColumns columns(kYearlyTemperatureWidths);
    const DayThresholds limits = ThresholdsFor(options);
    const int t = TemperatureDecimals();
    QString text = QStringLiteral("TEMPERATURE (%1)\n\n").arg(TemperatureUnitLabel(options.temperatureUnit));
    text += columns.Line({{},
                          {},
                          QStringLiteral("MEAN"),
                          QStringLiteral("MEAN"),
                          {},
                          QStringLiteral("DEP."),
                          QStringLiteral("HEAT"),
                          QStringLiteral("COOL"),
                          {},
                          {},
                          {},
                          {},
                          QStringLiteral("MAX"),
                          QStringLiteral("MAX"),
                          QStringLiteral("MIN"),
                          QStringLiteral("MIN")})
        + QLatin1Char('\n');
    text += columns.Line({{},
                          {},
                          QStringLiteral("MAX"),
                          QStringLiteral("MIN"),
                          {},
                          QStringLiteral("FROM"),
                          QStringLiteral("DEG"),
                          QStringLiteral("DEG"),
                          {},
                          {},
                          {},
                          {},
                          QStringLiteral(">=") + Threshold(limits.hot, 0),
                          QStringLiteral("<=") + Threshold(limits.icy, 0),
                          QStringLiteral("<=") + Threshold(limits.frost, 0),
                          QStringLiteral("<=") + Threshold(limits.severeFrost, 0)})
        + QLatin1Char('\n');
    text
        += columns.Line({QStringLiteral("YR"), QStringLiteral("MO"), QStringLiteral("TEMP"), QStringLiteral("TEMP"),
                         QStringLiteral("MEAN"), QStringLiteral("NORM"), QStringLiteral("DAYS"), QStringLiteral("DAYS"),
                         QStringLiteral("HI"), QStringLiteral("DAY"), QStringLiteral("LOW"), QStringLiteral("DAY")})
        + QLatin1Char('\n') + columns.Rule() + QLatin1Char('\n');
    return text
        + SectionBody(report, columns,
                      [&](const PeriodFigures& figures, const std::optional<Departure>& departure,
                          bool yearLine) -> QStringList {
                          const auto when = [&](const std::optional<TimedValue>& value) {
                              return yearLine ? MonthOf(value) : DayOf(value);
                          };
                          return {Number(figures.meanHigh, t),
                                  Number(figures.meanLow, t),
                                  Number(figures.mean, t),
                                  departure ? Signed(departure->temperature, t) : QString(),
                                  Number(figures.heatingDegrees, 0),
                                  Number(figures.coolingDegrees, 0),
                                  Number(ValueOf(figures.high), t),
                                  when(figures.high),
                                  Number(ValueOf(figures.low), t),
                                  when(figures.low),
                                  Count(figures.hotDays),
                                  Count(figures.icyDays),
                                  Count(figures.frostDays),
                                  Count(figures.severeFrostDays),
                                  figures.incompleteDays > 0 ? kIncompleteMark : QString()};
                      });
}

QString YearlyRain(const YearlyReport& report, const ReportOptions& options)
{
    const ReportColumns columns(kYearlyRainWidths);
    const DayThresholds limits = ThresholdsFor(options);
    const int r = RainDecimals(options);
    QString text = QStringLiteral("RAIN (%1)\n\n").arg(RainUnitLabel(options.rainUnit));
    text
        += columns.Line({{}, {}, {}, QStringLiteral("DEP."), QStringLiteral("MAX"), {}, QStringLiteral("DAYS OF RAIN")})
        + QLatin1Char('\n');
    text += columns.Line({{}, {}, {}, QStringLiteral("FROM"), QStringLiteral("OBS."), {}, QStringLiteral("OVER")})
        + QLatin1Char('\n');
    text += columns.Line({QStringLiteral("YR"), QStringLiteral("MO"), QStringLiteral("TOTAL"), QStringLiteral("NORM"),
                          QStringLiteral("DAY"), QStringLiteral("DATE"), Threshold(limits.rainLight, r),
                          Threshold(limits.rainModerate, r), Threshold(limits.rainHeavy, r)})
        + QLatin1Char('\n') + columns.Rule() + QLatin1Char('\n');
    return text
        + SectionBody(report, columns,
                      [&](const PeriodFigures& figures, const std::optional<Departure>& departure,
                          bool yearLine) -> QStringList {
                          return {Number(figures.rain, r),
                                  departure ? Signed(departure->rain, r) : QString(),
                                  Number(ValueOf(figures.wettestDay), r),
                                  yearLine ? MonthOf(figures.wettestDay) : DayOf(figures.wettestDay),
                                  Count(figures.rainDaysLight),
                                  Count(figures.rainDaysModerate),
                                  Count(figures.rainDaysHeavy)};
                      });
}

QString YearlyWind(const YearlyReport& report, const ReportOptions& options)
{
    const ReportColumns columns(kYearlyWindWidths);
    const int w = WindDecimals(options);
    QString text = QStringLiteral("WIND SPEED (%1)\n\n").arg(WindUnitLabel(options.windUnit));
    text += columns.Line({{}, {}, QStringLiteral("AVG"), {}, {}, QStringLiteral("DOM")}) + QLatin1Char('\n');
    text += columns.Line({QStringLiteral("YR"), QStringLiteral("MO"), QStringLiteral("SPEED"), QStringLiteral("HIGH"),
                          QStringLiteral("DATE"), QStringLiteral("DIR")})
        + QLatin1Char('\n') + columns.Rule() + QLatin1Char('\n');
    return text
        + SectionBody(report, columns,
                      [&](const PeriodFigures& figures, const std::optional<Departure>&, bool yearLine) -> QStringList {
                          return {Number(figures.averageWind, w), Number(ValueOf(figures.gust), w),
                                  yearLine ? MonthOf(figures.gust) : DayOf(figures.gust),
                                  Direction(figures.dominantDirection)};
                      });
}

QString RecordLine(const QString& label, const std::optional<TimedValue>& value, int decimals, QString (*when)(double))
{
    return QStringLiteral("  %1%2  %3\n")
        .arg(label.leftJustified(24), Number(ValueOf(value), decimals).rightJustified(8),
             value ? when(value->time) : QStringLiteral("-"));
}

QString SpellLine(const QString& label, const std::optional<Spell>& spell)
{
    if (!spell)
        return QStringLiteral("  %1%2  -\n").arg(label.leftJustified(24), QString().rightJustified(8));
    return QStringLiteral("  %1%2  %3 to %4\n")
        .arg(label.leftJustified(24), QString(QString::number(spell->days) + QStringLiteral(" d")).rightJustified(8),
             Date(static_cast<double>(spell->firstDay) + 0.5), Date(static_cast<double>(spell->lastDay) + 0.5));
}

QString MonthOfDate(double serial)
{
    return Date(serial).left(7);
}

QString RecordSetText(const QString& title, const RecordSet& set, const ReportOptions& options)
{
    const int t = TemperatureDecimals();
    const int r = RainDecimals(options);
    const int w = WindDecimals(options);
    const int p = PressureDecimals(options);
    QString text = title + QLatin1Char('\n');
    text += RecordLine(QStringLiteral("Highest temperature"), set.highestTemperature, t, &DateAndTime);
    text += RecordLine(QStringLiteral("Lowest temperature"), set.lowestTemperature, t, &DateAndTime);
    text += RecordLine(QStringLiteral("Highest daily mean"), set.highestDailyMean, t, &Date);
    text += RecordLine(QStringLiteral("Lowest daily mean"), set.lowestDailyMean, t, &Date);
    text += RecordLine(QStringLiteral("Highest humidity (%)"), set.highestHumidity, 0, &DateAndTime);
    text += RecordLine(QStringLiteral("Lowest pressure"), set.lowestPressure, p, &DateAndTime);
    text += RecordLine(QStringLiteral("Highest pressure"), set.highestPressure, p, &DateAndTime);
    text += RecordLine(QStringLiteral("Strongest gust"), set.strongestGust, w, &DateAndTime);
    text += RecordLine(QStringLiteral("Highest rain rate (/h)"), set.highestRainRate, r, &DateAndTime);
    text += RecordLine(QStringLiteral("Wettest day"), set.wettestDay, r, &Date);
    text += RecordLine(QStringLiteral("Wettest month"), set.wettestMonth, r, &MonthOfDate);
    text += SpellLine(QStringLiteral("Longest dry spell"), set.longestDrySpell);
    text += SpellLine(QStringLiteral("Longest run of frost days"), set.longestFrostSpell);
    return text + QLatin1Char('\n');
}

} // namespace

int TemperatureDecimals()
{
    return 1;
}

int RainDecimals(const ReportOptions& options)
{
    return options.Inches() ? 2 : 1;
}

int WindDecimals(const ReportOptions& options)
{
    return options.windUnit == UnitCode::Beaufort ? 0 : 1;
}

int PressureDecimals(const ReportOptions& options)
{
    return options.pressureUnit == UnitCode::InchOfMercury ? 2 : 1;
}

QString Monthly(const MonthlyReport& report, const ReportOptions& options)
{
    const ReportColumns columns(kMonthlyWidths);
    QString text = Header(QStringLiteral("MONTHLY CLIMATOLOGICAL SUMMARY for %1 %2")
                              .arg(MonthAbbreviation(report.month))
                              .arg(report.year),
                          options);
    text += columns.Line(
                {{}, {}, {}, {}, {}, {}, QStringLiteral("HEAT"), QStringLiteral("COOL"), {}, QStringLiteral("AVG")})
        + QLatin1Char('\n');
    text += columns.Line({{},
                          QStringLiteral("MEAN"),
                          {},
                          {},
                          {},
                          {},
                          QStringLiteral("DEG"),
                          QStringLiteral("DEG"),
                          {},
                          QStringLiteral("WIND"),
                          {},
                          {},
                          QStringLiteral("DOM")})
        + QLatin1Char('\n');
    text += columns.Line({QStringLiteral("DAY"), QStringLiteral("TEMP"), QStringLiteral("HIGH"), QStringLiteral("TIME"),
                          QStringLiteral("LOW"), QStringLiteral("TIME"), QStringLiteral("DAYS"), QStringLiteral("DAYS"),
                          QStringLiteral("RAIN"), QStringLiteral("SPEED"), QStringLiteral("HIGH"),
                          QStringLiteral("TIME"), QStringLiteral("DIR")})
        + QLatin1Char('\n') + columns.Rule() + QLatin1Char('\n');
    for (std::size_t i = 0; i < report.days.size(); ++i)
        text += DayLine(static_cast<int>(i) + 1, report.days[i], options) + QLatin1Char('\n');
    const PeriodFigures& total = report.total;
    const int t = TemperatureDecimals();
    text += columns.Rule() + QLatin1Char('\n');
    text += columns.Line({{},
                          Number(total.mean, t),
                          Number(ValueOf(total.high), t),
                          DayOf(total.high),
                          Number(ValueOf(total.low), t),
                          DayOf(total.low),
                          Number(total.heatingDegrees, 1),
                          Number(total.coolingDegrees, 1),
                          Number(total.rain, RainDecimals(options)),
                          Number(total.averageWind, WindDecimals(options)),
                          Number(ValueOf(total.gust), WindDecimals(options)),
                          DayOf(total.gust),
                          Direction(total.dominantDirection),
                          total.incompleteDays > 0 ? kIncompleteMark : QString()})
        + QStringLiteral("\n\n");
    return text + DepartureLine(report.departure, options) + CountsAndNotes(total, options, true);
}

QString Yearly(const YearlyReport& report, const ReportOptions& options)
{
    QString text = Header(QStringLiteral("ANNUAL CLIMATOLOGICAL SUMMARY for %1").arg(report.year), options);
    text += YearlyTemperature(report, options) + QLatin1Char('\n');
    text += YearlyRain(report, options) + QLatin1Char('\n');
    text += YearlyWind(report, options) + QLatin1Char('\n');
    return text + CountsAndNotes(report.total, options, false);
}

QString Records(const RecordsReport& report, const ReportOptions& options)
{
    QString text = Header(QStringLiteral("RECORDS OF THE ARCHIVE"), options);
    text += QStringLiteral("Pressure in %1\n\n").arg(PressureUnitLabel(options.pressureUnit));
    text += RecordSetText(QStringLiteral("ALL TIME"), report.allTime, options);
    for (const auto& [year, set] : report.years)
        text += RecordSetText(QStringLiteral("YEAR %1").arg(year), set, options);
    for (int month = 1; month <= 12; ++month)
        text += RecordSetText(MonthName(month), report.calendarMonths[static_cast<std::size_t>(month - 1)], options);
    return text;
}

} // namespace NoaaText
