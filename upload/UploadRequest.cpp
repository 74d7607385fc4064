#include "upload/UploadRequest.h"

#include "upload/UploadAccount.h"
#include "upload/WeatherBugRequest.h"
#include "upload/WeathercloudRequest.h"
#include "upload/WundergroundRequest.h"

QUrl UploadRequestUrl(const UploadAccount& account, const UploadObservation& observation)
{
    switch (account.target) {
    case UploadTarget::WeatherUnderground:
    case UploadTarget::CustomServer: return WundergroundUrl(account, observation);
    case UploadTarget::Weathercloud: return WeathercloudUrl(account, observation);
    case UploadTarget::WeatherBug: return WeatherBugUrl(account, observation);
    }
    return {};
}
