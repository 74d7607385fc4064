#pragma once

#include "history/DeferredMessageBoxes.h"
#include "history/windows/HistoryPageCache.h"
#include "history/HistoryRange.h"
#include "station/DownloadParams.h"
#include "store/RecordPage.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

class CRecordStore;
class HistoryPageWalker;
class MessageBoxes;

// The history list: one row per record of the searched range, oldest first,
// numbered from 1. Rows are read from the database a page at a time when the
// view asks for them, and only the pages used last are kept, so a range of
// any length lists at once and costs the same memory. A walker finds where
// each page begins in the background; a page it has not reached yet shows
// blank until it has.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The value behind a cell: the record's field in base units (a double
    // serial for the time, seconds for the interval, the row number in column 0).
    static constexpr int RawValueRole = Qt::UserRole;
    static constexpr int kPageRows = 256;
    // A screen shows at most two pages; eight let it go back and forth
    // without reading again. A page with its texts takes about 430 KiB.
    static constexpr std::size_t kCachedPages = 8;
    // Rows counted when a range is shown; a larger range's count grows as
    // the page walker reaches its rows, so that showing it costs the same
    // however many rows it holds.
    static constexpr long long kCountedAtOnce = 4096;

    HistoryTableModel(MessageBoxes& boxes, QObject* parent = nullptr);
    ~HistoryTableModel() override;

    void SetHeaders(const QStringList& headers);
    // Lists the records of the range in the database file; a database error
    // has been shown to the user and leaves the list empty.
    void ShowRange(const QString& databasePath, HistoryRange range, const DownloadParams& units);
    void Clear();

    HistoryRange Range() const { return m_range; }
    const DownloadParams& Units() const { return m_units; }
    // Whether every page's start is known (any row can be shown at once).
    bool AllPagesFound() const;
    // The number of rows of the range once it is known: at once for a range
    // of up to kCountedAtOnce rows, else when the page walker is done.
    std::optional<long long> FinalRowCount() const;

Q_SIGNALS:
    // The rows grew to their final count (the list already shows them).
    void rowCountFinal(int rows);

public:
    std::size_t CachedPages() const { return m_cache.Size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void StopWalking();
    void AddPageStarts(unsigned search, std::vector<RangeKey> pageStarts, long long rowsWalked, bool lastPages);
    void GrowTo(long long rows);
    const HistoryPage* Page(int page) const;
    HistoryPage ReadPage(int page) const;

    MessageBoxes& m_boxes;
    // Pages are read while the list paints, where no box may open: the
    // store's boxes wait here and show once the painting is over.
    mutable DeferredMessageBoxes m_storeBoxes;
    QStringList m_headers;
    std::unique_ptr<CRecordStore> m_store;
    HistoryRange m_range;
    DownloadParams m_units;
    int m_rowCount = 0;
    bool m_countFinal = true; // false while the walker may find more rows
    unsigned m_search = 0;    // tells the walker's reports of an earlier search apart

    std::unique_ptr<HistoryPageWalker> m_walker;
    std::vector<RangeKey> m_pageStarts; // [p - 1]: where page p begins
    mutable HistoryPageCache m_cache{kCachedPages};
    mutable std::set<int> m_awaitedPages; // asked for before the walker reached them
};
