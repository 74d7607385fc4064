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

namespace {

struct MaskedText {
    const QStringList& secrets;

    QString operator()(const HttpUploadRequest& http) const { return MaskedUrl(http.url, secrets); }
    QString operator()(const TcpLinesRequest& tcp) const
    {
        QStringList lines;
        for (const QByteArray& line : tcp.lines)
            lines << QString::fromUtf8(line);
        return MaskSecrets(QStringLiteral("%1:%2 ").arg(tcp.host).arg(tcp.port) + lines.join(QStringLiteral(" | ")),
                           secrets);
    }
};

} // namespace

QString MaskedRequestText(const UploadRequest& request, const QStringList& secrets)
{
    return std::visit(MaskedText{secrets}, request);
}
