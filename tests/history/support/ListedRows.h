#pragma once

#include "history/HistoryRowSource.h"

#include <QStringList>

#include <algorithm>
#include <vector>

// Rows held in memory, handed out a piece at a time like the store's rows.
// failAfter makes reading fail once that many rows were read.
class ListedRows : public HistoryRowSource {
public:
    explicit ListedRows(std::vector<QStringList> rows, long long failAfter = -1)
        : m_rows(std::move(rows))
        , m_failAfter(failAfter)
    {
    }

    long long RowCount() const override { return static_cast<long long>(m_rows.size()); }

    std::optional<int> ReadNext(int maxRows, const RowHandler& row) override
    {
        if (m_failAfter >= 0 && m_next >= static_cast<std::size_t>(m_failAfter))
            return std::nullopt;
        const std::size_t end = std::min(m_rows.size(), m_next + static_cast<std::size_t>(maxRows));
        for (std::size_t index = m_next; index < end; ++index)
            row(m_rows[index]);
        const auto handed = static_cast<int>(end - m_next);
        m_next = end;
        return handed;
    }

private:
    std::vector<QStringList> m_rows;
    long long m_failAfter;
    std::size_t m_next = 0;
};
