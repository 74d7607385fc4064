#pragma once

#include "station/MessageBoxes.h"

#include <QList>

#include <functional>
#include <optional>

// The boxes of notices (what workers tell without waiting), shown one at a
// time on the user-interface thread: a box that opens while another is open
// waits for it to close, and a notice already open or waiting is not queued
// again, so an error met on every download leaves one box, not a pile.
class NoticeBoxQueue {
public:
    using Presenter = std::function<BoxResult(const MessageBoxRequest&)>;

    explicit NoticeBoxQueue(Presenter presenter);

    // On the user-interface thread.
    void Add(const MessageBoxRequest& request);

private:
    bool Holds(const MessageBoxRequest& request) const;

    Presenter m_presenter;
    QList<MessageBoxRequest> m_waiting;
    std::optional<MessageBoxRequest> m_open;
};
