#pragma once

#include "config/DialogControls.h"
#include "config/SettingsChoices.h"
#include "station/StationData.h"

#include <QDialog>

class InterfaceTexts;
class JobStarter;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The console's settings: time zone, recording interval, display units and
// display choices, rain season, key tone and daylight saving time. Shows its
// own copy of the station data; Save hands the settings write job that copy
// with what the user changed, everything else as it was read, and leaves the
// dialog open.
class CSetting : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 310;
    // Ids of the dialog's controls.
    enum ControlId : int {
        SaveButton = kSaveButtonId,
        ExitButton = kCloseButtonId,
        TimeZoneList = 1000,
        TimeZoneGroup = 1001,
        MinuteIntervalEdit = 1002,
        IntervalGroup = 1003,
        IntervalUnitLabel = 1004,
        UnitGroup = 1005,
        PressureUnitList = 1008,
        WindUnitList = 1009,
        RainUnitList = 1010,
        TemperatureUnitLabel = 1011,
        LightUnitLabel = 1012,
        PressureUnitLabel = 1013,
        TemperatureUnitList = 1014,
        WindUnitLabel = 1015,
        RainUnitLabel = 1016,
        LightUnitList = 1017,
        DisplayGroup = 1018,
        DateFormatLabel = 1020,
        TimeFormatLabel = 1021,
        AxisLabel = 1022,
        DateFormatList = 1025,
        AxisList = 1027,
        OutdoorDisplayLabel = 1029,
        PressureDisplayLabel = 1030,
        WindDisplayLabel = 1031,
        RainDisplayLabel = 1032,
        OutdoorDisplayList = 1033,
        PressureDisplayList = 1034,
        WindDisplayList = 1035,
        RainDisplayList = 1036,
        TimeFormatList = 1046,
        RainSeasonList = 1222,
        TimeZoneText = 1238,
        LatitudeEdit = 1240,
        LongitudeEdit = 1241,
        KeyToneBox = 1242,
        DstBox = 1243,
        RainSeasonLabel = 1244,
        LcdContrastLabel = 1245,
        LatitudeLabel = 1246,
        LongitudeLabel = 1247,
        RccBox = 1248,
        RccState = 1254,
        KeyToneState = 1255,
        DstState = 1256,
        MinutesButton = 1257,
        SecondsButton = 1258,
        SecondIntervalList = 1259,
        LatitudeList = 1294,
        LongitudeList = 1295,
        LcdContrastList = 1296,
        LatitudeUnit = 1307,
        LongitudeUnit = 1308,
    };

    CSetting(const StationData& block, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
             QWidget* parent = nullptr);

private:
    void BuildControls();
    void ShowChoices(const SettingsChoices& choices);
    SettingsChoices ReadChoices() const;
    void ShowIntervalUnit(bool seconds);
    void Save();

    const StationData m_read;
    // What the controls showed on opening: a control still showing it is no change.
    const SettingsChoices m_shown;
    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;

    QComboBox* m_timeZone = nullptr;
    QRadioButton* m_minutes = nullptr;
    QRadioButton* m_seconds = nullptr;
    QLineEdit* m_minuteInterval = nullptr;
    QComboBox* m_secondInterval = nullptr;
    QLabel* m_intervalUnit = nullptr;
    QComboBox* m_temperatureUnit = nullptr;
    QComboBox* m_pressureUnit = nullptr;
    QComboBox* m_lightUnit = nullptr;
    QComboBox* m_windUnit = nullptr;
    QComboBox* m_rainUnit = nullptr;
    QComboBox* m_dateFormat = nullptr;
    QComboBox* m_timeFormat = nullptr;
    QComboBox* m_axis = nullptr;
    QComboBox* m_outdoorDisplay = nullptr;
    QComboBox* m_pressureDisplay = nullptr;
    QComboBox* m_windDisplay = nullptr;
    QComboBox* m_rainDisplay = nullptr;
    QComboBox* m_rainSeason = nullptr;
    QComboBox* m_lcdContrast = nullptr;
    QComboBox* m_latitude = nullptr;
    QComboBox* m_longitude = nullptr;
    QCheckBox* m_keyTone = nullptr;
    QCheckBox* m_dst = nullptr;
    QCheckBox* m_rcc = nullptr;
};
