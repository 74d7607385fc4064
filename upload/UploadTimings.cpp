#include "upload/UploadTimings.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

UploadTimings::UploadTimings()
{
    for (const UploadTargetDescription& description : UploadTargetDescriptions())
        services.emplace(description.target, description.timings);
}

const ServiceTimings& UploadTimings::For(UploadTarget target) const
{
    return services.at(target);
}

ServiceTimings& UploadTimings::For(UploadTarget target)
{
    return services.at(target);
}
