#include "store/RainWindows.h"

#include "station/OleDate.h"

RainWindows RainWindowsOf(double recordTime)
{
    RainWindows windows;
    windows.end = OleDate::AddSeconds(recordTime, 1.0);
    windows.dayStart = windows.weekStart = windows.monthStart = windows.yearStart = windows.end;

    const auto day = OleDate::ToParts(recordTime);
    const auto end = OleDate::ToParts(windows.end);
    if (!day || !end)
        return windows;
    const auto dayStart = OleDate::FromParts(day->year, day->month, day->day);
    const auto endDate = OleDate::FromParts(end->year, end->month, end->day);
    const auto monthStart = OleDate::FromParts(end->year, end->month, 1);
    const auto yearStart = OleDate::FromParts(end->year, 1, 1);
    if (!dayStart || !endDate || !monthStart || !yearStart)
        return windows;
    windows.dayStart = *dayStart;
    windows.weekStart = *endDate - end->dayOfWeek;
    windows.monthStart = *monthStart;
    windows.yearStart = *yearStart;
    return windows;
}
