#include "history/HistoryRange.h"

#include "station/OleDate.h"

namespace {

double Serial(QDate date, QTime time)
{
    return OleDate::FromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second())
        .value_or(OleDate::kNoValue);
}

} // namespace

HistoryRange HistoryRange::FromPickers(QDate startDate, QTime startTime, QDate endDate, QTime endTime)
{
    return {Serial(startDate, startTime), Serial(endDate, endTime)};
}
