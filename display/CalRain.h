#pragma once

#include "station/StationData.h"

#include <QDialog>

class InterfaceTexts;
class JobStarter;
class MessageBoxes;

// Corrects the console's five rain totals (day, week, month, year, total):
// shows them in the user's rain unit, checks what was typed against the
// unit's limits, confirms and starts the job that writes them.
class CalRain : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 338;
    static constexpr int kSave = 1230;
    static constexpr int kCancel = 1229;
    static constexpr int kRowCount = 5;

    CalRain(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent = nullptr);

    // The frame's copy of the station data; fills the boxes.
    void SetStationData(const StationData& block);
    const StationData& Data() const { return m_data; }

private:
    void Fill();
    void Save();
    // False (after the range message) when a total lies outside the unit's limits.
    bool WithinLimits();

    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;
    StationData m_data;
};
