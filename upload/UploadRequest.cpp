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

QNetworkRequest UploadNetworkRequest(const QUrl& url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("SkyrillWiFi"));
    return request;
}
