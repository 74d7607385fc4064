#pragma once

#include <QtGlobal>

#include <deque>
#include <optional>

// The rain of the past 60 minutes from the console's running rain total,
// which the live cycle reads every 30 seconds: the total now less the total
// of the newest reading at least an hour old. Until the program has seen an
// hour of readings, or after a gap in them, the hour's rain is not known.
class HourRainTracker {
public:
    // Takes the total (mm) read at utcSeconds; returns the rain of the hour up to it.
    std::optional<double> Add(qint64 utcSeconds, double rainTotal);

private:
    struct Sample {
        qint64 utcSeconds;
        double rainTotal;
    };
    std::deque<Sample> m_samples;
};
