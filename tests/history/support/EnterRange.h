#pragma once

#include "history/windows/HistoryRangePickers.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"

#include <QDateEdit>
#include <QTimeEdit>

// Types a range into the pickers of the history or graph window, as a user
// would: the date and the time of day of each end.
inline void EnterRange(QWidget* window, double from, double to)
{
    const auto enter = [window](int dateId, int timeId, double serial) {
        const QDateTime value = OleDate::ToQDateTime(serial);
        FindControl<QDateEdit>(window, dateId)->setDate(value.date());
        FindControl<QTimeEdit>(window, timeId)->setTime(value.time());
    };
    enter(HistoryRangePickers::kStartDate, HistoryRangePickers::kStartTime, from);
    enter(HistoryRangePickers::kEndDate, HistoryRangePickers::kEndTime, to);
}
