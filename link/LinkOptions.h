#pragma once

#include <chrono>
#include <cstdint>

// Where the console listens and how long the link waits for it.
struct LinkOptions {
    std::uint16_t consolePort = 45000;
    std::chrono::milliseconds receiveTimeout{4000};
    std::chrono::milliseconds connectTimeout{4000};
};
