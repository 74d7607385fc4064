#pragma once

#include "link/ConsoleJob.h"

// Writes the five corrected rain totals to the console.
class WriteRainTotalsJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
