#include "upload/ReplyVerdict.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QStringList>

namespace {

// Long enough for any service's message, short enough for a status line.
constexpr qsizetype kLongestReason = 200;

} // namespace

namespace ReplyVerdict {

QString FirstLine(const QByteArray& body)
{
    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed.left(kLongestReason);
    }
    return {};
}

bool Successful(int httpStatus)
{
    return httpStatus >= 200 && httpStatus < 300;
}

bool Unauthorised(int httpStatus)
{
    return httpStatus == 401 || httpStatus == 403;
}

bool Contains(const QString& text, const char* word)
{
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

UploadVerdict Accepted()
{
    return {UploadOutcome::Accepted, {}};
}

UploadVerdict Failure(int httpStatus, const QString& line)
{
    if (!Successful(httpStatus))
        return {UploadOutcome::Failed,
                line.isEmpty() ? QStringLiteral("HTTP %1").arg(httpStatus)
                               : QStringLiteral("HTTP %1: %2").arg(httpStatus).arg(line)};
    if (line.isEmpty())
        return {UploadOutcome::Failed, QStringLiteral("The service gave an empty reply")};
    return {UploadOutcome::Failed, QStringLiteral("The service replied: %1").arg(line)};
}

UploadVerdict Rejection(const QString& line)
{
    return {UploadOutcome::Rejected,
            QStringLiteral("The service refused the station ID or password%1")
                .arg(line.isEmpty() ? QString() : QStringLiteral(": ") + line)};
}

UploadVerdict TooOften()
{
    return {UploadOutcome::Failed, QStringLiteral("The service takes fewer uploads (429)")};
}

UploadVerdict StatusVerdict(const UploadReply& reply)
{
    const QString line = FirstLine(reply.body);
    if (Unauthorised(reply.httpStatus))
        return Rejection(line);
    if (reply.httpStatus == 429)
        return TooOften();
    return Failure(reply.httpStatus, line);
}

UploadVerdict ByHttpStatus(const UploadReply& reply)
{
    return Successful(reply.httpStatus) ? Accepted() : StatusVerdict(reply);
}

} // namespace ReplyVerdict

UploadVerdict JudgeReply(UploadTarget target, const UploadReply& reply)
{
    if (!reply.answered)
        return {UploadOutcome::Failed, QStringLiteral("No answer: %1").arg(reply.transportError)};
    return DescriptionOf(target).judge(reply);
}
