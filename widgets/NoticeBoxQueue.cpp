#include "widgets/NoticeBoxQueue.h"

#include <algorithm>

namespace {

bool SameNotice(const MessageBoxRequest& left, const MessageBoxRequest& right)
{
    return left.text == right.text && left.caption == right.caption && left.icon == right.icon;
}

} // namespace

NoticeBoxQueue::NoticeBoxQueue(Presenter presenter) : m_presenter(std::move(presenter))
{
}

void NoticeBoxQueue::Add(const MessageBoxRequest& request)
{
    if (Holds(request))
        return;
    m_waiting.append(request);
    if (m_open)
        return; // shown when the open box closes
    while (!m_waiting.isEmpty()) {
        m_open = m_waiting.takeFirst();
        // A modal box runs its own event loop: notices posted meanwhile come
        // back here and wait in the list.
        m_presenter(*m_open);
        m_open.reset();
    }
}

bool NoticeBoxQueue::Holds(const MessageBoxRequest& request) const
{
    if (m_open && SameNotice(*m_open, request))
        return true;
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&request](const MessageBoxRequest& waiting) { return SameNotice(waiting, request); });
}
