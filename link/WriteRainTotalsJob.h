#pragma once

#include "link/ConsoleJob.h"

// Writes the five corrected rain totals to the console, and reads them back:
// a console that took the write but reports its old totals did not keep
// them, and the job fails.
class WriteRainTotalsJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
