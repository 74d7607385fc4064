#pragma once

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
