#pragma once

#include "ScriptedBoxes.h"

#include "station/DownloadParams.h"
#include "station/OleDate.h"
#include "station/WeatherRecord.h"
#include "store/CRecordStore.h"
#include "store/DownloadResult.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable results in test failures.
inline void PrintTo(DownloadResult result, std::ostream* out)
{
    constexpr const char* kNames[] = {"Completed", "Stopped", "Failed", "Busy"};
    *out << kNames[static_cast<int>(result)];
}

// The serial of a local date-time; the test fails on an impossible one.
double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A history record at `time` with some plausible readings.
WeatherRecord RecordAt(double time, float rain = 0.0F);

// Runs a query on its own connection and returns the first column of the first row.
double QueryNumber(const QString& path, const std::string& sql);

// A store opened on a new database in a temporary folder, bound to its own
// record and parameter buffers. Fails the test on any message box not taken.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString DatabasePath() const { return m_folder.filePath(QStringLiteral("Tallowfen.db")); }
    // Appends the record; returns its rowid.
    long long Append(const WeatherRecord& row);

    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
    CRecordStore m_store{m_boxes};
    WeatherRecord m_record;
    DownloadParams m_params;
};
