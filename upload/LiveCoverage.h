#pragma once

#include <QtGlobal>

#include <vector>

// The stretches of time in which live observations went into the outbox
// without a gap. A history record inside one adds nothing the services do not
// get already; records outside every stretch (the program was not running,
// the live cycle failed) fill the gap.
class LiveCoverage {
public:
    // maxGap: live observations at most this far apart belong to one stretch.
    explicit LiveCoverage(qint64 maxGapSeconds);

    void Add(qint64 utcSeconds);
    bool Covers(qint64 utcSeconds) const;

private:
    struct Stretch {
        qint64 from;
        qint64 to;
    };
    qint64 m_maxGap;
    std::vector<Stretch> m_stretches;
};
