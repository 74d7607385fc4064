#include "reports/NoaaReportFiles.h"

#include "reports/ReportRender.h"
#include "reports/ReportSource.h"

#include <QDir>
#include <QSaveFile>

namespace {

const QString kFolder = QStringLiteral("reports");

bool WriteWhole(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

NoaaReportFiles::NoaaReportFiles(QString dataFolder) : m_dataFolder(std::move(dataFolder))
{
}

QString NoaaReportFiles::MonthlyPath(QDate day) const
{
    return QDir(m_dataFolder).filePath(kFolder + day.toString(QStringLiteral("'/NOAA-'yyyy-MM'.txt'")));
}

QString NoaaReportFiles::YearlyPath(QDate day) const
{
    return QDir(m_dataFolder).filePath(kFolder + day.toString(QStringLiteral("'/NOAA-'yyyy'.txt'")));
}

bool NoaaReportFiles::Write(QDate day, MessageBoxes& boxes) const
{
    const auto archive = LoadClimateArchive(m_dataFolder, boxes);
    if (!archive || !QDir(m_dataFolder).mkpath(kFolder))
        return false;
    return WriteWhole(MonthlyPath(day), ReportText(*archive, {ReportRequest::Kind::Month, day.year(), day.month()}))
        && WriteWhole(YearlyPath(day), ReportText(*archive, {ReportRequest::Kind::Year, day.year()}));
}
