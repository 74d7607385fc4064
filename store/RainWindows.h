#pragma once

// The windows of the rain sums of a record stamped t. Each window runs from
// a midnight (excluded) to t + 1 second (included), so a record counts in its
// own sums, and a record stamped exactly at the midnight where a window
// starts does not.
struct RainWindows {
    double end = 0.0;        // t + 1 second
    double dayStart = 0.0;   // midnight starting the day of t
    double weekStart = 0.0;  // midnight starting the Sunday of the week of end
    double monthStart = 0.0; // midnight starting the first day of the month of end
    double yearStart = 0.0;  // midnight starting 1 January of the year of end
};

// A time without a calendar form gets empty day-to-year windows.
RainWindows RainWindowsOf(double recordTime);
