#pragma once

#include "upload/UploadTarget.h"

#include <QByteArray>
#include <QString>

// What came back for one upload request.
struct UploadReply {
    bool answered = false; // an HTTP answer arrived, whatever its status
    int httpStatus = 0;
    QByteArray body;
    QString transportError; // why no answer arrived (refused, timed out, TLS)
};

enum class UploadOutcome {
    Accepted, // the service took the observation: it leaves the outbox
    Rejected, // the service refused the ID or password: stop until the settings change
    Failed,   // anything else: try again later
};

struct UploadVerdict {
    UploadOutcome outcome = UploadOutcome::Failed;
    QString reason; // for the user, empty when accepted; may hold what the service echoed, mask it
};

// Reads a reply as the service means it: Weather Underground and the custom
// server answer "success", Weathercloud a status code in the body, WeatherBug
// a sentence; see docs/uploads.md.
UploadVerdict JudgeReply(UploadTarget target, const UploadReply& reply);
