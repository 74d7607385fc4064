#include "reports/DailyReportFiles.h"

#include "station/OleDate.h"
#include "station/StationData.h"

#include <algorithm>

DailyReportFiles::DailyReportFiles(QString dataFolder, MessageBoxes& boxes, Runner runner)
    : m_files(std::move(dataFolder))
    , m_boxes(boxes)
    , m_runner(runner ? std::move(runner) : [](std::function<void()> write) { write(); })
{
}

void DailyReportFiles::WriteForYesterday()
{
    WriteUpTo(QDate::currentDate().addDays(-1));
}

void DailyReportFiles::OnLiveRead(const StationData& station, const QDateTime& readAtUtc)
{
    static_cast<void>(station);
    static_cast<void>(readAtUtc);
}

void DailyReportFiles::OnRecordsCommitted(std::span<const StoredRecord> rows)
{
    if (rows.empty())
        return;
    const auto newest = std::max_element(rows.begin(), rows.end(), [](const StoredRecord& a, const StoredRecord& b) {
        return a.record.Time < b.record.Time;
    });
    // A record of a new day means the day before it is complete.
    WriteUpTo(OleDate::ToQDateTime(newest->record.Time).date().addDays(-1));
}

void DailyReportFiles::WriteUpTo(QDate completedDay)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!completedDay.isValid() || (m_written.isValid() && completedDay <= m_written))
            return;
        m_written = completedDay;
    }
    // A failure has been told through the boxes; the next day tries again.
    m_runner([this, completedDay] { static_cast<void>(m_files.Write(completedDay, m_boxes)); });
}
