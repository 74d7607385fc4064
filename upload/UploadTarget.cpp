#include "upload/UploadTarget.h"

QString UploadTargetName(UploadTarget target)
{
    switch (target) {
    case UploadTarget::WeatherUnderground: return QStringLiteral("Weather Underground");
    case UploadTarget::CustomServer: return QStringLiteral("Custom server");
    case UploadTarget::Weathercloud: return QStringLiteral("Weathercloud");
    case UploadTarget::WeatherBug: return QStringLiteral("WeatherBug");
    }
    return {};
}

QString UploadTargetKey(UploadTarget target)
{
    switch (target) {
    case UploadTarget::WeatherUnderground: return QStringLiteral("wunderground");
    case UploadTarget::CustomServer: return QStringLiteral("custom");
    case UploadTarget::Weathercloud: return QStringLiteral("weathercloud");
    case UploadTarget::WeatherBug: return QStringLiteral("weatherbug");
    }
    return {};
}

bool SendsBacklog(UploadTarget target)
{
    return target == UploadTarget::WeatherUnderground || target == UploadTarget::CustomServer;
}
