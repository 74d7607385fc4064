#pragma once

#include "upload/UploadTarget.h"

#include <chrono>
#include <map>

struct ServiceTimings {
    // Live observations go into the outbox at most this often.
    std::chrono::milliseconds liveSpacing;
    // Requests go out at most this often, also while a backlog is sent.
    std::chrono::milliseconds sendSpacing;
};

// How often each service is fed and asked, and how failures back off: each
// service's own spacing from its description, which tests and the benchmark
// shorten. The WU-protocol servers share one entry, that of server 1.
struct UploadTimings {
    UploadTimings();

    std::map<UploadTarget, ServiceTimings> services;
    // After a failure the next attempt waits firstRetry, then twice as long
    // after each further failure, never longer than lastRetry.
    std::chrono::milliseconds firstRetry = std::chrono::minutes(1);
    std::chrono::milliseconds lastRetry = std::chrono::minutes(30);
    // A request without an answer after this long has failed.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);

    const ServiceTimings& For(UploadTarget target) const;
    ServiceTimings& For(UploadTarget target);
};
