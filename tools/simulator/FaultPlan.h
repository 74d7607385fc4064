#pragma once

#include "tools/simulator/Fault.h"

#include <cstdint>
#include <optional>
#include <vector>

// The faults injected so far, in order; the first that applies to an
// exchange decides how it is answered.
class FaultPlan {
public:
    void Add(const Fault& fault);
    void Clear();

    // The fault for the exchange just received with this inner command, if any.
    std::optional<Fault> Next(std::uint8_t command);

private:
    struct Armed {
        Fault fault;
        int toSkip;
        std::optional<int> remaining;
    };
    std::vector<Armed> m_faults;
};
