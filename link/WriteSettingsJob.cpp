#include "link/WriteSettingsJob.h"

bool WriteSettingsJob::Operate(const std::stop_token& stop)
{
    return WithOneRetry(stop, [this] { return Writer().WriteSettings(Block()); });
}
