#include "upload/HourRainTracker.h"

#include <algorithm>

namespace {
constexpr qint64 kHour = 3600;
// A reference reading older than an hour and this much is too far back to
// stand for the start of the hour (the link was down in between).
constexpr qint64 kLongestGap = 300;
} // namespace

std::optional<double> HourRainTracker::Add(qint64 utcSeconds, double rainTotal)
{
    // A total that falls was reset on the console; a clock that goes back makes the samples meaningless.
    if (!m_samples.empty() && (rainTotal < m_samples.back().rainTotal || utcSeconds < m_samples.back().utcSeconds))
        m_samples.clear();
    m_samples.push_back({utcSeconds, rainTotal});

    const qint64 hourStart = utcSeconds - kHour;
    // Keep the newest sample at or before the hour's start and everything after it.
    while (m_samples.size() > 1 && m_samples[1].utcSeconds <= hourStart)
        m_samples.pop_front();
    const Sample& reference = m_samples.front();
    if (reference.utcSeconds > hourStart || hourStart - reference.utcSeconds > kLongestGap)
        return std::nullopt;
    return std::max(0.0, rainTotal - reference.rainTotal);
}
