#include "upload/HttpUploadSender.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace {

// Replies worth reading are a line or a status code; a proxy's error page is cut short.
constexpr qint64 kLongestBody = 4096;

UploadReply ReplyOf(QNetworkReply& reply)
{
    UploadReply result;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.answered = status.isValid();
    result.httpStatus = status.toInt();
    result.body = reply.read(kLongestBody);
    result.transportError = reply.errorString();
    return result;
}

} // namespace

HttpUploadSender::HttpUploadSender(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    m_network->setAutoDeleteReplies(true);
}

HttpUploadSender::~HttpUploadSender()
{
    // An answer arriving while the sender goes must not reach its caller.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpUploadSender::Send(const UploadRequest& request, Answered answered)
{
    const HttpUploadRequest& http = std::get<HttpUploadRequest>(request);
    const QNetworkRequest network = UploadNetworkRequest(http, m_timeout);
    m_reply = http.method == HttpUploadRequest::Method::Post ? m_network->post(network, http.body)
                                                             : m_network->get(network);
    m_answered = std::move(answered);
    connect(m_reply, &QNetworkReply::finished, this, &HttpUploadSender::Finished);
}

bool HttpUploadSender::Busy() const
{
    return m_reply != nullptr;
}

void HttpUploadSender::Finished()
{
    const UploadReply reply = ReplyOf(*m_reply);
    m_reply = nullptr; // deleted by the manager once this returns
    std::exchange(m_answered, nullptr)(reply);
}
