#pragma once

#include "upload/UploadSender.h"

#include <QObject>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Sends HTTP uploads (GET or POST) with a network manager of its own.
class HttpUploadSender : public QObject, public UploadSender {
    Q_OBJECT

public:
    explicit HttpUploadSender(std::chrono::milliseconds timeout);
    ~HttpUploadSender() override;

    void Send(const UploadRequest& request, Answered answered) override;
    bool Busy() const override;

private:
    void Finished();

    const std::chrono::milliseconds m_timeout;
    QNetworkReply* m_reply = nullptr;
    Answered m_answered;
    // Last: destroyed first, while everything its replies could reach still exists.
    std::unique_ptr<QNetworkAccessManager> m_network;
};
