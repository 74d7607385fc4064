#include "reports/ReportColumns.h"

#include "station/OleDate.h"

#include <array>

QString ReportColumns::Line(const QStringList& cells) const
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int width = i < static_cast<qsizetype>(m_widths.size()) ? m_widths[static_cast<std::size_t>(i)] : 0;
        line += cells[i].rightJustified(width);
    }
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

QString ReportColumns::Rule() const
{
    int width = 0;
    for (int column : m_widths)
        width += column;
    return QString(width, QLatin1Char('-'));
}

namespace ReportCell {
namespace {

const std::array<const char*, 12> kMonthNames = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Number(const std::optional<double>& value, int decimals)
{
    if (!value)
        return {};
    // Keeps "-0.0" from a small negative value out of the columns.
    const QString text = QString::number(*value, 'f', decimals);
    return text.toDouble() == 0.0 ? QString::number(0.0, 'f', decimals) : text;
}

QString Signed(const std::optional<double>& value, int decimals)
{
    const QString text = Number(value, decimals);
    return !text.isEmpty() && !text.startsWith(QLatin1Char('-')) && text.toDouble() != 0.0 ? QLatin1Char('+') + text
                                                                                           : text;
}

QString Count(int value)
{
    return QString::number(value);
}

QString ClockTime(double serial)
{
    const auto parts = OleDate::ToParts(serial);
    return parts ? TwoDigits(parts->hour) + QLatin1Char(':') + TwoDigits(parts->minute) : QString();
}

QString DayOfMonth(double serial)
{
    const auto parts = OleDate::ToParts(serial);
    return parts ? QString::number(parts->day) : QString();
}

QString Date(double serial)
{
    const auto parts = OleDate::ToParts(serial);
    return parts ? QString::number(parts->year) + QLatin1Char('-') + TwoDigits(parts->month) + QLatin1Char('-')
            + TwoDigits(parts->day)
                 : QString();
}

QString DateAndTime(double serial)
{
    const QString date = Date(serial);
    return date.isEmpty() ? date : date + QLatin1Char(' ') + ClockTime(serial);
}

QString MonthAbbreviation(int month)
{
    return MonthName(month).left(3);
}

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month - 1)])
                                     : QString();
}

} // namespace ReportCell
