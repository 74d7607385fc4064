#pragma once

#include <QDate>
#include <QString>

class MessageBoxes;

// Writes the summaries of a data folder as text files beside its database:
// reports/NOAA-YYYY-MM.txt for the month of the given day and
// reports/NOAA-YYYY.txt for its year (the running ones are simply written
// again). A daemon calls Write once a day has ended, with that day.
class NoaaReportFiles {
public:
    explicit NoaaReportFiles(QString dataFolder);

    // False when the database could not be read or a file not written; the
    // files are replaced whole (written aside, then renamed), never left half.
    bool Write(QDate day, MessageBoxes& boxes) const;

    QString MonthlyPath(QDate day) const;
    QString YearlyPath(QDate day) const;

private:
    QString m_dataFolder;
};
