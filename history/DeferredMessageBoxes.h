#pragma once

#include "station/MessageBoxes.h"

#include <QList>

#include <mutex>

// Boxes of work on a background thread, kept until the work has ended and
// shown then from the user-interface thread. The thread never waits for the
// window, so the window may stop and join it at any moment. A box asked for
// meanwhile answers with its default button.
class DeferredMessageBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_mutex);
        m_kept.append(request);
        return request.defaultButton;
    }

    // Shows the kept boxes through `boxes`, oldest first, and forgets them.
    void ShowKept(MessageBoxes& boxes)
    {
        QList<MessageBoxRequest> kept;
        {
            std::lock_guard lock(m_mutex);
            kept.swap(m_kept);
        }
        for (const MessageBoxRequest& request : kept)
            boxes.Show(request);
    }

private:
    std::mutex m_mutex;
    QList<MessageBoxRequest> m_kept;
};
