#include "link/WriteAlarmsJob.h"

bool WriteAlarmsJob::Operate(const std::stop_token& stop)
{
    return WithOneRetry(stop, [this] { return Writer().WriteAlarms(Block()); });
}
