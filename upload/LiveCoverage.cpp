#include "upload/LiveCoverage.h"

#include <algorithm>

namespace {
// Downloads bring records of the last minutes; older stretches are never asked about again.
constexpr qint64 kKeptSeconds = 2 * 86400;
} // namespace

LiveCoverage::LiveCoverage(qint64 maxGapSeconds) : m_maxGap(maxGapSeconds)
{
}

void LiveCoverage::Add(qint64 utcSeconds)
{
    if (!m_stretches.empty() && utcSeconds >= m_stretches.back().to && utcSeconds - m_stretches.back().to <= m_maxGap)
        m_stretches.back().to = utcSeconds;
    else
        m_stretches.push_back({utcSeconds, utcSeconds});
    std::erase_if(m_stretches, [&](const Stretch& stretch) { return stretch.to < utcSeconds - kKeptSeconds; });
}

bool LiveCoverage::Covers(qint64 utcSeconds) const
{
    return std::any_of(m_stretches.begin(), m_stretches.end(),
                       [&](const Stretch& stretch) { return stretch.from <= utcSeconds && utcSeconds <= stretch.to; });
}
