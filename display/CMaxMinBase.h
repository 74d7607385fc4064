#pragma once

#include "display/RecordValueText.h"
#include "link/JobStarter.h"
#include "station/StationData.h"

#include <QDialog>

#include <span>

class InterfaceTexts;
class MessageBoxes;
class QGridLayout;
class QPushButton;

// One quantity of a max/min dialog: its group box, and the label, value and
// time controls of its maximum and of its minimum (id 0: the side is not shown).
struct MaxMinRow {
    RecordQuantity quantity;
    int groupId;
    int groupText;
    int timeEntry; // index into the time tables
    int maxLabel, maxValue, maxTime;
    int minLabel, minValue, minTime;
};

// What the all-time and the daily max/min dialogs share: a group per quantity
// with its maximum and minimum, filled from the station data the frame hands
// over before each opening, and a Clear button that confirms and then starts
// the console job that clears the values.
class CMaxMinBase : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClear = 1229;
    static constexpr int kExit = 2;

    // The frame's copy of the station data, read when the dialog next opens.
    void SetStationData(const StationData& block);
    const StationData& Data() const { return m_data; }
    // While open: shows the station data as read anew (after a Clear, the values read back).
    void Refresh(const StationData& block);

protected:
    struct Settings {
        std::span<const MaxMinRow> rows;
        WeatherRecord StationData::*maxima;
        WeatherRecord StationData::*minima;
        QString labelSuffix;  // after "Max" and "Min"
        int confirmationText; // asked before clearing
        JobKind clearJob;
    };

    CMaxMinBase(Settings settings, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent);

    // The time text of a maximum (or minimum) from its entry in the time tables.
    virtual QString TimeText(const MaxMinRow& row, bool maximum) = 0;

    StationData& MutableData() { return m_data; }

    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void AddSide(QGridLayout* grid, int line, const QString& label, int labelId, int valueId, int timeId);
    void Fill();
    void Clear();

    const Settings m_settings;
    MessageBoxes& m_boxes;
    JobStarter& m_jobs;
    const InterfaceTexts& m_texts;
    StationData m_data;
    QPushButton* m_clear = nullptr;
};
