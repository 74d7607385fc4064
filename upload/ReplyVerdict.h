#pragma once

#include "upload/UploadTarget.h"

#include <QByteArray>
#include <QString>

// What came back for one upload request.
struct UploadReply {
    bool answered = false; // an answer arrived, whatever its status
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

// Reads a reply as the target's service means it (its description's judge);
// no answer at all is a failure for every service. See docs/uploads.md.
UploadVerdict JudgeReply(UploadTarget target, const UploadReply& reply);

// The pieces each service's judge is made of.
namespace ReplyVerdict {

// The first line of the body that is not blank, trimmed and cut to a status line's length.
QString FirstLine(const QByteArray& body);
bool Successful(int httpStatus);
bool Unauthorised(int httpStatus);                    // 401 or 403
bool Contains(const QString& text, const char* word); // ignoring case
UploadVerdict Accepted();
// Not taken, for a reason worth trying again: the HTTP status or what the service said.
UploadVerdict Failure(int httpStatus, const QString& line);
// The ID or password refused.
UploadVerdict Rejection(const QString& line);
// The service asks for fewer uploads (429): a failure, tried again after the wait.
UploadVerdict TooOften();
// What an answer that is not a success says by its HTTP status alone:
// 401/403 a refusal, 429 too often, anything else a failure with the first line.
UploadVerdict StatusVerdict(const UploadReply& reply);
// The judge of services that answer by HTTP status alone: any 2xx is taken,
// the rest as StatusVerdict reads it.
UploadVerdict ByHttpStatus(const UploadReply& reply);

} // namespace ReplyVerdict
