#include "upload/ReplyVerdict.h"

#include <QStringList>

namespace {

// Long enough for any service's message, short enough for a status line.
constexpr qsizetype kLongestReason = 200;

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

UploadVerdict JudgeWunderground(int httpStatus, const QString& line)
{
    if (Successful(httpStatus) && line.compare(QLatin1String("success"), Qt::CaseInsensitive) == 0)
        return {UploadOutcome::Accepted, {}};
    if (Unauthorised(httpStatus) || Contains(line, "INVALIDPASSWORDID")
        || (Contains(line, "password") && (Contains(line, "incorrect") || Contains(line, "invalid"))))
        return Rejection(line);
    return Failure(httpStatus, line);
}

// The body is a status code of its own: 200 taken, 401 wrong ID or key, 429 too often.
UploadVerdict JudgeWeathercloud(int httpStatus, const QString& line)
{
    if (line == QLatin1String("200") || (line.isEmpty() && httpStatus == 200))
        return {UploadOutcome::Accepted, {}};
    if (line == QLatin1String("401") || Unauthorised(httpStatus))
        return Rejection(line);
    if (line == QLatin1String("429") || httpStatus == 429)
        return {UploadOutcome::Failed, QStringLiteral("The service takes fewer uploads (429)")};
    return Failure(httpStatus, line);
}

UploadVerdict JudgeWeatherBug(int httpStatus, const QString& line)
{
    if (Successful(httpStatus) && Contains(line, "Successfully Received"))
        return {UploadOutcome::Accepted, {}};
    if (Unauthorised(httpStatus) || Contains(line, "invalid") || Contains(line, "incorrect")
        || Contains(line, "unauthorized"))
        return Rejection(line);
    return Failure(httpStatus, line);
}

} // namespace

UploadVerdict JudgeReply(UploadTarget target, const UploadReply& reply)
{
    if (!reply.answered)
        return {UploadOutcome::Failed, QStringLiteral("No answer: %1").arg(reply.transportError)};
    const QString line = FirstLine(reply.body);
    switch (target) {
    case UploadTarget::WeatherUnderground:
    case UploadTarget::CustomServer: return JudgeWunderground(reply.httpStatus, line);
    case UploadTarget::Weathercloud: return JudgeWeathercloud(reply.httpStatus, line);
    case UploadTarget::WeatherBug: return JudgeWeatherBug(reply.httpStatus, line);
    }
    return Failure(reply.httpStatus, line);
}
