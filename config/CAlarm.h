#pragma once

#include "station/StationData.h"
#include "config/AlarmLimits.h"

#include <QDialog>

class AlarmTimePicker;
class InterfaceTexts;
class JobStarter;
class MessageBoxes;
class QCheckBox;

// The console's alarms: high and low limits with a switch each, and the
// daily time alarm. Works on its own copy of the station data; Save checks
// the entries, asks, and hands the copy to the alarm write job. The dialog
// stays open after a Save.
class CAlarm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 311;

    CAlarm(const StationData& block, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
           QWidget* parent = nullptr);

private:
    void BuildControls();
    void ShowBlock();
    LimitTexts EnteredLimits() const;
    void StoreControls(const LimitTexts& entered);
    void Save();
    // Sets every switch of a column to the state of the column's own box.
    void SetColumn(const QCheckBox* columnBox, std::initializer_list<int> switchIds);

    StationData m_block;
    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;
    AlarmTimePicker* m_alarmTime = nullptr;
};
