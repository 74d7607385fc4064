#include "tools/simulator/FaultPlan.h"

#include <algorithm>

void FaultPlan::Add(const Fault& fault)
{
    m_faults.push_back({fault, fault.after, fault.times});
}

void FaultPlan::Clear()
{
    m_faults.clear();
}

std::optional<Fault> FaultPlan::Next(std::uint8_t command)
{
    std::optional<Fault> chosen;
    for (Armed& armed : m_faults) {
        if (armed.fault.command && *armed.fault.command != command)
            continue;
        // Every matching fault counts the exchange, so "after N" means N exchanges from now.
        if (armed.toSkip > 0) {
            --armed.toSkip;
            continue;
        }
        if (chosen || armed.remaining == 0)
            continue;
        chosen = armed.fault;
        if (armed.remaining)
            --*armed.remaining;
    }
    std::erase_if(m_faults, [](const Armed& armed) { return armed.remaining == 0; });
    return chosen;
}
