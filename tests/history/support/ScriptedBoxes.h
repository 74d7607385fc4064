#pragma once

#include "station/MessageBoxes.h"

#include <QList>

#include <mutex>

// Message boxes for window tests: every box is kept (from any thread) and
// answered with the next scripted answer, or with its default button when
// none is left.
class ScriptedBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_mutex);
        m_shown.append(request);
        return m_answers.isEmpty() ? request.defaultButton : m_answers.takeFirst();
    }

    void Answer(BoxResult answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.append(answer);
    }

    // The boxes shown since the last call, oldest first.
    QList<MessageBoxRequest> Take()
    {
        std::lock_guard lock(m_mutex);
        QList<MessageBoxRequest> shown;
        shown.swap(m_shown);
        return shown;
    }

private:
    std::mutex m_mutex;
    QList<MessageBoxRequest> m_shown;
    QList<BoxResult> m_answers;
};
