#pragma once

#include <QNetworkRequest>
#include <QUrl>

#include <chrono>

struct UploadAccount;
struct UploadObservation;

// The GET that uploads one observation to the account's service.
QUrl UploadRequestUrl(const UploadAccount& account, const UploadObservation& observation);

// The request for such a URL: no answer within `timeout` fails it.
QNetworkRequest UploadNetworkRequest(const QUrl& url, std::chrono::milliseconds timeout);
