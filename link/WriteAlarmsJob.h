#pragma once

#include "link/ConsoleJob.h"

// Writes the alarm limits and switches to the console.
class WriteAlarmsJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
