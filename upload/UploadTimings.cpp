#include "upload/UploadTimings.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

UploadTimings::UploadTimings()
{
    for (const UploadTargetDescription& description : UploadTargetDescriptions())
        services.emplace(description.target, description.timings);
    services.emplace(WuProtocolTarget(1), DescriptionOf(WuProtocolTarget(1)).timings);
}

namespace {

// The WU-protocol servers share the timings of their kind, kept as server 1's.
UploadTarget TimedAs(UploadTarget target)
{
    return WuProtocolAccountOf(target) > 0 ? WuProtocolTarget(1) : target;
}

} // namespace

const ServiceTimings& UploadTimings::For(UploadTarget target) const
{
    return services.at(TimedAs(target));
}

ServiceTimings& UploadTimings::For(UploadTarget target)
{
    return services.at(TimedAs(target));
}
