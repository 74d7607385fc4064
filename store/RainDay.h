#pragma once

#include <cmath>

// The rain day of a record time: day d holds the times after midnight d
// (excluded) up to midnight d + 1 (included), on the raw serial. Every rain
// window starts at a midnight and excludes it, so a window from midnight S
// covers whole rain days S, S + 1, ... and part of the day its end falls in.
inline long long RainDayOf(double time)
{
    return static_cast<long long>(std::ceil(time)) - 1;
}
