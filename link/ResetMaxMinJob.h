#pragma once

#include "link/ConsoleJob.h"

// Resets the console's all-time records; on success reads its settings again.
class ResetMaxMinJob : public ConsoleJob {
public:
    using ConsoleJob::ConsoleJob;

protected:
    bool Operate(const std::stop_token& stop) override;
};
