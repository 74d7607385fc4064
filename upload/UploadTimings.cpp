#include "upload/UploadTimings.h"

const ServiceTimings& UploadTimings::For(UploadTarget target) const
{
    switch (target) {
    case UploadTarget::WeatherUnderground: return wunderground;
    case UploadTarget::CustomServer: return custom;
    case UploadTarget::Weathercloud: return weathercloud;
    case UploadTarget::WeatherBug: return weatherbug;
    }
    return wunderground;
}
