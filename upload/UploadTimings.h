#pragma once

#include "upload/UploadTarget.h"

#include <chrono>

struct ServiceTimings {
    // Live observations go into the outbox at most this often.
    std::chrono::milliseconds liveSpacing;
    // Requests go out at most this often, also while a backlog is sent.
    std::chrono::milliseconds sendSpacing;
};

// How often each service is fed and asked, and how failures back off.
// Tests and the benchmark shorten them.
struct UploadTimings {
    ServiceTimings wunderground{std::chrono::minutes(1), std::chrono::milliseconds(2500)};
    ServiceTimings custom{std::chrono::minutes(1), std::chrono::milliseconds(500)};
    ServiceTimings weathercloud{std::chrono::minutes(10), std::chrono::minutes(10)};
    ServiceTimings weatherbug{std::chrono::minutes(5), std::chrono::minutes(5)};
    // After a failure the next attempt waits firstRetry, then twice as long
    // after each further failure, never longer than lastRetry.
    std::chrono::milliseconds firstRetry = std::chrono::minutes(1);
    std::chrono::milliseconds lastRetry = std::chrono::minutes(30);
    // A request without an answer after this long has failed.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);

    const ServiceTimings& For(UploadTarget target) const;
};
