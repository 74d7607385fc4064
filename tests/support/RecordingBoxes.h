#pragma once

#include "station/MessageBoxes.h"

#include <QList>

#include <mutex>

// Sees every box instead of showing it, from any thread.
class RecordingBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.append(request);
        return request.buttons == BoxButtons::Ok ? BoxResult::Ok : m_answer;
    }

    QList<MessageBoxRequest> Shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

    void AnswerConfirmationsWith(BoxResult answer) { m_answer = answer; }

private:
    mutable std::mutex m_mutex;
    QList<MessageBoxRequest> m_shown;
    BoxResult m_answer = BoxResult::Ok;
};
