#include "link/ClearMemoryJob.h"

#include "link/ViewMessages.h"

bool ClearMemoryJob::Operate(const std::stop_token&)
{
    return Writer().ClearMemory();
}

void ClearMemoryJob::Finish(bool succeeded)
{
    if (succeeded)
        Environment().view.MemoryCleared();
}
