#pragma once

#include "ScriptedBoxes.h"

#include "station/WeatherRecord.h"

#include <QTemporaryDir>

#include <vector>

// A data directory with a history database, filled by the test.
class HistoryDatabase {
public:
    HistoryDatabase();

    QString DataDirectory() const { return m_folder.path(); }
    QString Path() const;
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

    // Stores the records in one transaction.
    void Add(const std::vector<WeatherRecord>& records);

    // The serial of a local date-time.
    static double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A record at `time` with plausible readings that tell records apart.
    static WeatherRecord RecordAt(double time, int serial = 0);
    // count records a minute apart from `first`.
    static std::vector<WeatherRecord> Minutes(double first, int count);

    ScriptedBoxes& Boxes() { return m_boxes; }

private:
    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
};
