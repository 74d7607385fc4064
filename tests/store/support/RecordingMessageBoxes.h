#pragma once

#include "station/MessageBoxes.h"

#include <QString>
#include <QStringList>

#include <mutex>

// Message boxes for tests: every box is kept (from any thread) and answered
// with its default button. A test takes the boxes it expects with Take(); the
// fixture fails on any box left over.
class RecordingMessageBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_mutex);
        m_texts.append(request.text);
        return request.defaultButton;
    }

    // The texts of the boxes shown since the last call, oldest first.
    QStringList Take()
    {
        std::lock_guard lock(m_mutex);
        QStringList texts;
        texts.swap(m_texts);
        return texts;
    }

private:
    std::mutex m_mutex;
    QStringList m_texts;
};
