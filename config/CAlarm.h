#pragma once

#include "config/AlarmLimits.h"
#include "station/AlarmChanges.h"
#include "station/StationData.h"

#include <QDialog>
#include <QTime>

#include <optional>

class AlarmTimePicker;
class InterfaceTexts;
class JobStarter;
class MessageBoxes;
class QCheckBox;

// The console's alarms: high and low limits with a switch each, and the
// daily time alarm. Shows its own copy of the station data; Save checks the
// entries, asks, and hands the alarm write job that copy with what the user
// changed, everything else as it was read. The dialog stays open after a Save.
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
    AlarmChanges ChangedAlarms(const LimitTexts& entered) const;
    void Save();
    // Sets every switch of a column to the state of the column's own box.
    void SetColumn(const QCheckBox* columnBox, std::initializer_list<int> switchIds);

    const StationData m_read;
    // What the controls showed on opening: an entry still showing it is no change.
    LimitTexts m_shownLimits;
    std::optional<QTime> m_shownTime;
    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;
    AlarmTimePicker* m_alarmTime = nullptr;
};
