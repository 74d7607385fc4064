#pragma once

#include "service/ServiceLog.h"
#include "station/MessageBoxes.h"

// The message boxes of a program nobody watches: each is a line of the log,
// answered at once with its default button, so that no thread of the service
// ever waits for a person.
class LoggedBoxes : public MessageBoxes {
public:
    explicit LoggedBoxes(ServiceLog& log) : m_log(log) { }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        const LogLevel level = request.icon == BoxIcon::Error ? LogLevel::Error
            : request.icon == BoxIcon::Warning                ? LogLevel::Warning
                                                              : LogLevel::Info;
        m_log.Write(level, "notice", request.text);
        return request.defaultButton;
    }

private:
    ServiceLog& m_log;
};
