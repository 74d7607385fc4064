#pragma once

#include "station/WeatherRecord.h"

#include <QStringList>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

// A page of listed rows: the records and their cell texts.
struct HistoryPage {
    std::vector<WeatherRecord> records;
    std::vector<QStringList> cells;
};

// The pages read most recently, at most `capacity` of them: the list keeps
// the same memory however far it is scrolled.
class HistoryPageCache {
public:
    explicit HistoryPageCache(std::size_t capacity);

    // Nothing when the page is not held; a found page becomes the newest.
    const HistoryPage* Find(int page);
    // Adds the page, dropping the one used longest ago when full.
    const HistoryPage& Insert(int page, HistoryPage content);
    void Clear();
    std::size_t Size() const { return m_pages.size(); }

private:
    struct Entry {
        int page;
        HistoryPage content;
    };

    std::size_t m_capacity;
    std::list<Entry> m_pages; // newest first
    std::unordered_map<int, std::list<Entry>::iterator> m_byPage;
};
