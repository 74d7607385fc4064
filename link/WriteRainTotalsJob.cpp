#include "link/WriteRainTotalsJob.h"

bool WriteRainTotalsJob::Operate(const std::stop_token& stop)
{
    return WithOneRetry(stop, [this] { return Writer().WriteRainTotals(Block()); });
}
