#pragma once

#include "link/ConsoleJob.h"

// Clears today's highs and lows on the console, then reads its settings again.
class ClearDayMaxMinJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
