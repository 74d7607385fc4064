#include "history/windows/HistoryPageCache.h"

HistoryPageCache::HistoryPageCache(std::size_t capacity) : m_capacity(capacity)
{
}

const HistoryPage* HistoryPageCache::Find(int page)
{
    const auto found = m_byPage.find(page);
    if (found == m_byPage.end())
        return nullptr;
    m_pages.splice(m_pages.begin(), m_pages, found->second);
    return &found->second->content;
}

const HistoryPage& HistoryPageCache::Insert(int page, HistoryPage content)
{
    if (const auto found = m_byPage.find(page); found != m_byPage.end()) {
        m_pages.erase(found->second);
        m_byPage.erase(found);
    }
    if (!m_pages.empty() && m_pages.size() >= m_capacity) {
        m_byPage.erase(m_pages.back().page);
        m_pages.pop_back();
    }
    m_pages.push_front({page, std::move(content)});
    m_byPage[page] = m_pages.begin();
    return m_pages.front().content;
}

void HistoryPageCache::Clear()
{
    m_byPage.clear();
    m_pages.clear();
}
