#pragma once

#include "link/ConsoleJob.h"

// Erases the console's history memory. Success is followed by "Successfully
// Deleted"; the worker keeps its rhythm.
class ClearMemoryJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
    void Finish(bool succeeded) override;
};
