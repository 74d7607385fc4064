#pragma once

#include "link/ConsoleJob.h"

// Writes the settings dialog's choices to the console.
class WriteSettingsJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
