#include "upload/PwsWeatherTarget.h"

#include "upload/JsonReply.h"

UploadVerdict JudgePwsWeather(const UploadReply& reply)
{
    using namespace ReplyVerdict;
    const JsonReply json(reply.body);
    if (Unauthorised(reply.httpStatus) || json.ErrorCode() == QLatin1String("AUTH_FAILED"))
        return Rejection(json.ErrorText());
    if (Successful(reply.httpStatus) && json.ErrorCode().isEmpty())
        return Accepted();
    return Failure(reply.httpStatus, json.ErrorText());
}
