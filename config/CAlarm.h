#pragma once

#include "config/AlarmLimits.h"
#include "config/DialogControls.h"
#include "station/AlarmChanges.h"
#include "station/StationData.h"

#include <QDialog>
#include <QTime>

#include <optional>
#include <span>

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
    // Ids of the dialog's controls: per limit its switch box, its edit and its unit label.
    enum ControlId : int {
        SaveButton = kSaveButtonId,
        ExitButton = kCloseButtonId,
        HighColumnBox = 1093,
        LowColumnBox = 1094,
        SelectAllBox = 1095,
        InHumiHighBox = 1044,
        InHumiHighEdit = 1047,
        InHumiHighUnit = 1096,
        InHumiLowBox = 1045,
        InHumiLowEdit = 1048,
        InHumiLowUnit = 1097,
        OutHumiHighBox = 1050,
        OutHumiHighEdit = 1098,
        OutHumiHighUnit = 1099,
        OutHumiLowBox = 1052,
        OutHumiLowEdit = 1121,
        OutHumiLowUnit = 1101,
        InTempHighBox = 1054,
        InTempHighEdit = 1103,
        InTempHighUnit = 1102,
        InTempLowBox = 1056,
        InTempLowEdit = 1055,
        InTempLowUnit = 1122,
        OutTempHighBox = 1058,
        OutTempHighEdit = 1057,
        OutTempHighUnit = 1104,
        OutTempLowBox = 1060,
        OutTempLowEdit = 1059,
        OutTempLowUnit = 1105,
        DewPointHighBox = 1062,
        DewPointHighEdit = 1061,
        DewPointHighUnit = 1106,
        DewPointLowBox = 1064,
        DewPointLowEdit = 1063,
        DewPointLowUnit = 1107,
        RelPressureHighBox = 1070,
        RelPressureHighEdit = 1069,
        RelPressureHighUnit = 1110,
        RelPressureLowBox = 1072,
        RelPressureLowEdit = 1071,
        RelPressureLowUnit = 1111,
        AbsPressureHighBox = 1074,
        AbsPressureHighEdit = 1073,
        AbsPressureHighUnit = 1112,
        AbsPressureLowBox = 1076,
        AbsPressureLowEdit = 1075,
        AbsPressureLowUnit = 1113,
        TimeAlarmBox = 1091,
        AlarmTimeEdit = 1046,
        WindHighBox = 1078,
        WindHighEdit = 1009,
        WindHighUnit = 1114,
        GustHighBox = 1082,
        GustHighEdit = 1012,
        GustHighUnit = 1117,
        RainDayHighBox = 1086,
        RainDayHighEdit = 1085,
        RainDayHighUnit = 1119,
        RainRateHighBox = 1088,
        RainRateHighEdit = 1087,
        RainRateHighUnit = 1120,
        WindChillLowBox = 1068,
        WindChillLowEdit = 1067,
        WindChillLowUnit = 1109,
        HeatIndexHighBox = 1239,
        HeatIndexHighEdit = 1242,
        HeatIndexHighUnit = 1250,
        LightHighBox = 1237,
        LightHighEdit = 1240,
        LightHighUnit = 1249,
        UVHighBox = 1238,
        UVHighEdit = 1241,
        StormBox = 1243,
        FlashFloodBox = 1244,
    };

    CAlarm(const StationData& block, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
           QWidget* parent = nullptr);

private:
    void BuildControls();
    void ShowBlock();
    LimitTexts EnteredLimits() const;
    AlarmChanges ChangedAlarms(const LimitTexts& entered) const;
    // The name of a limit's field as the dialog shows it, for the messages about it.
    QString FieldLabel(int editId) const;
    void Save();
    // Sets every switch of a column to the state of the column's own box.
    void SetColumn(const QCheckBox* columnBox, std::span<const int> switchIds);

    const StationData m_read;
    // What the controls showed on opening: an entry still showing it is no change.
    LimitTexts m_shownLimits;
    std::optional<QTime> m_shownTime;
    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;
    AlarmTimePicker* m_alarmTime = nullptr;
};
