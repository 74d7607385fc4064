#include "upload/UploadSender.h"

#include "upload/HttpUploadSender.h"

std::unique_ptr<UploadSender> SenderFor(const UploadRequest& request, std::chrono::milliseconds timeout)
{
    return std::visit(
        [timeout](const HttpUploadRequest&) -> std::unique_ptr<UploadSender> {
            return std::make_unique<HttpUploadSender>(timeout);
        },
        request);
}
