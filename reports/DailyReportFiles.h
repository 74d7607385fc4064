#pragma once

#include "reports/NoaaReportFiles.h"
#include "store/ReadingSink.h"

#include <QDate>

#include <functional>
#include <mutex>

class MessageBoxes;

// Keeps a data folder's NOAA report files current: once a download stores
// records of a new local day, the month and the year of the day before are
// written again (the running month with the last complete day in it).
class DailyReportFiles : public ReadingSink {
public:
    // How the files are written: on the caller's thread by default; a program
    // hands it to its own event loop so that the download never waits on it.
    using Runner = std::function<void(std::function<void()>)>;

    DailyReportFiles(QString dataFolder, MessageBoxes& boxes, Runner runner = {});

    // The files of the day before today, as at a start after a night away.
    void WriteForYesterday();

    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;
    void OnRecordsCommitted(std::span<const StoredRecord> rows) override;

private:
    void WriteUpTo(QDate completedDay);

    NoaaReportFiles m_files;
    MessageBoxes& m_boxes;
    Runner m_runner;
    std::mutex m_mutex;
    QDate m_written; // the last complete day written, under m_mutex
};
