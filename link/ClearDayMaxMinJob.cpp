#include "link/ClearDayMaxMinJob.h"

bool ClearDayMaxMinJob::Operate(const std::stop_token& stop)
{
    const bool cleared = Writer().ClearDayMaxMin();
    if (!stop.stop_requested())
        RefreshDocumentSettings();
    return cleared;
}
