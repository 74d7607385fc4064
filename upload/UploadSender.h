#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadRequest.h"

#include <chrono>
#include <functional>
#include <memory>

// Sends encoded requests of the transports it speaks, one at a time, on the
// thread that owns it. Destroying it drops a request in flight without
// calling back: the observation stays queued and goes again next time.
class UploadSender {
public:
    using Answered = std::function<void(const UploadReply& reply)>;

    virtual ~UploadSender() = default;

    // Starts sending; `answered` is called once, later, with what came back.
    virtual void Send(const UploadRequest& request, Answered answered) = 0;
    virtual bool Busy() const = 0;
};

// A sender for the request's transport, made on the thread that will use it.
std::unique_ptr<UploadSender> SenderFor(const UploadRequest& request, std::chrono::milliseconds timeout);
