#include "upload/UploadSender.h"

#include "upload/HttpUploadSender.h"
#include "upload/TcpLinesSender.h"

namespace {

struct SenderOfTransport {
    std::chrono::milliseconds timeout;

    std::unique_ptr<UploadSender> operator()(const HttpUploadRequest&) const
    {
        return std::make_unique<HttpUploadSender>(timeout);
    }
    std::unique_ptr<UploadSender> operator()(const TcpLinesRequest&) const
    {
        return std::make_unique<TcpLinesSender>(timeout);
    }
};

} // namespace

std::unique_ptr<UploadSender> SenderFor(const UploadRequest& request, std::chrono::milliseconds timeout)
{
    return std::visit(SenderOfTransport{timeout}, request);
}
