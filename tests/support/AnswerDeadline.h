#pragma once

#include <chrono>

// How long a test lets a simulated console take to answer. Under
// ThreadSanitizer the simulator and the link run many times slower, and the
// first exchanges of a new connection outlast deadlines that a normal build
// meets with a wide margin; the deadlines stretch there alone.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kAnswerDeadlineStretch = 10;
#else
inline constexpr int kAnswerDeadlineStretch = 1;
#endif

constexpr std::chrono::milliseconds AnswerDeadline(std::chrono::milliseconds normal)
{
    return normal * kAnswerDeadlineStretch;
}
