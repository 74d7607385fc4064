#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// Fixed-width text: cells right-aligned in columns of given widths, the way
// the climatological summaries line up.
class ReportColumns {
public:
    explicit ReportColumns(std::span<const int> widths) : m_widths(widths) { }

    // One line of the cells, each in its column; a cell too wide pushes the rest on.
    QString Line(const QStringList& cells) const;
    // A rule as wide as all the columns.
    QString Rule() const;

private:
    std::span<const int> m_widths;
};

// Cell texts of values: blank when absent.
namespace ReportCell {
QString Number(const std::optional<double>& value, int decimals);
QString Signed(const std::optional<double>& value, int decimals); // with + for positive values
QString Count(int value);
QString ClockTime(double serial); // HH:MM
QString DayOfMonth(double serial);
QString Date(double serial);          // YYYY-MM-DD
QString DateAndTime(double serial);   // YYYY-MM-DD HH:MM
QString MonthAbbreviation(int month); // JAN..DEC
QString MonthName(int month);         // JANUARY..DECEMBER
} // namespace ReportCell
