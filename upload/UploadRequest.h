#pragma once

#include <QUrl>

struct UploadAccount;
struct UploadObservation;

// The GET that uploads one observation to the account's service.
QUrl UploadRequestUrl(const UploadAccount& account, const UploadObservation& observation);
