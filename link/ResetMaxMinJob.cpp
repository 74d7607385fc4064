#include "link/ResetMaxMinJob.h"

bool ResetMaxMinJob::Operate(const std::stop_token& stop)
{
    const bool reset = WithOneRetry(stop, [this] { return Writer().ResetMaxMinRecords(Block()); });
    if (reset && !stop.stop_requested())
        RefreshDocumentSettings();
    return reset;
}
