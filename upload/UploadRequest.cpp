#include "upload/UploadRequest.h"

#include "upload/SecretMask.h"

HttpUploadRequest HttpUploadRequest::Get(QUrl url)
{
    HttpUploadRequest request;
    request.url = std::move(url);
    return request;
}

QNetworkRequest UploadNetworkRequest(const HttpUploadRequest& request, std::chrono::milliseconds timeout)
{
    QNetworkRequest network(request.url);
    network.setTransferTimeout(static_cast<int>(timeout.count()));
    network.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("SkyrillWiFi"));
    for (const auto& [name, value] : request.headers)
        network.setRawHeader(name, value);
    return network;
}

QString MaskedRequestText(const UploadRequest& request, const QStringList& secrets)
{
    return std::visit([&](const HttpUploadRequest& http) { return MaskedUrl(http.url, secrets); }, request);
}
