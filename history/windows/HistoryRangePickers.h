#pragma once

#include "history/HistoryRange.h"

class InterfaceTexts;
class QDateEdit;
class QLabel;
class QTimeEdit;
class QWidget;

// The start and end of a searched range as the history and graph windows
// show them: a labelled date picker and time picker for each, in two rows at
// the top left. Both windows give the pickers the same ids; the labels' ids
// are each window's own.
class HistoryRangePickers {
public:
    static constexpr int kStartDate = 1212;
    static constexpr int kStartTime = 1213;
    static constexpr int kEndDate = 1214;
    static constexpr int kEndTime = 1215;

    HistoryRangePickers(QWidget* window, int startLabelId, int endLabelId);

    // "Start Time:" and "End Time:" in the interface language.
    void SetTexts(const InterfaceTexts& texts);
    // The last hour up to now, as every showing starts.
    void SetLastHour();
    HistoryRange Range() const;

private:
    QLabel* m_startLabel;
    QLabel* m_endLabel;
    QDateEdit* m_startDate;
    QTimeEdit* m_startTime;
    QDateEdit* m_endDate;
    QTimeEdit* m_endTime;
};
