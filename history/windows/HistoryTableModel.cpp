#include "history/windows/HistoryTableModel.h"

#include "history/windows/HistoryPageWalker.h"
#include "store/CRecordStore.h"
#include "history/FormatRecordRow.h"
#include "store/RecordFields.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// The columns of the list after the row number, in the order the list shows them.
constexpr std::array<const RecordFields::Field*, kHistoryColumnCount - 1> kListedFields{
    &RecordFields::Named(RecordFields::Time),          &RecordFields::Named(RecordFields::Interval),
    &RecordFields::Named(RecordFields::InTemp),        &RecordFields::Named(RecordFields::InHumi),
    &RecordFields::Named(RecordFields::OutTemp),       &RecordFields::Named(RecordFields::OutHumi),
    &RecordFields::Named(RecordFields::RelPressure),   &RecordFields::Named(RecordFields::AbsPressure),
    &RecordFields::Named(RecordFields::Wind),          &RecordFields::Named(RecordFields::Gust),
    &RecordFields::Named(RecordFields::WindDirection), &RecordFields::Named(RecordFields::DewPoint),
    &RecordFields::Named(RecordFields::WindChill),     &RecordFields::Named(RecordFields::RainDay),
    &RecordFields::Named(RecordFields::RainWeek),      &RecordFields::Named(RecordFields::RainMonth),
    &RecordFields::Named(RecordFields::RainYear),      &RecordFields::Named(RecordFields::RainTotals),
    &RecordFields::Named(RecordFields::Light),         &RecordFields::Named(RecordFields::UV),
};

QVariant RawValue(const WeatherRecord& record, int column, int rowNumber)
{
    if (column == 0)
        return rowNumber;
    return RecordFields::Value(record, *kListedFields[static_cast<std::size_t>(column - 1)]);
}

} // namespace

HistoryTableModel::HistoryTableModel(MessageBoxes& boxes, QObject* parent) : QAbstractTableModel(parent), m_boxes(boxes)
{
}

HistoryTableModel::~HistoryTableModel()
{
    StopWalking();
}

void HistoryTableModel::SetHeaders(const QStringList& headers)
{
    m_headers = headers;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kHistoryColumnCount - 1);
}

void HistoryTableModel::ShowRange(const QString& databasePath, HistoryRange range, const DownloadParams& units)
{
    beginResetModel();
    StopWalking();
    m_cache.Clear();
    m_pageStarts.clear();
    m_awaitedPages.clear();
    m_range = range;
    m_units = units;
    m_rowCount = 0;
    m_countFinal = true;
    ++m_search;

    m_store = std::make_unique<CRecordStore>(m_storeBoxes);
    if (m_store->Open(databasePath) == 0) {
        // One more than is counted at once tells a range whose count the walk gives.
        const long long counted = m_store->CountRangeUpTo(range.from, range.to, kCountedAtOnce + 1).value_or(0);
        m_countFinal = counted <= kCountedAtOnce;
        m_rowCount = static_cast<int>(counted);
        if (m_rowCount > kPageRows) {
            const unsigned search = m_search;
            m_walker = std::make_unique<HistoryPageWalker>(
                databasePath, range, kPageRows,
                [this, search](std::vector<RangeKey> pageStarts, long long rowsWalked, bool last) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, search, rowsWalked, last, starts = std::move(pageStarts)]() mutable {
                            AddPageStarts(search, std::move(starts), rowsWalked, last);
                        },
                        Qt::QueuedConnection);
                });
        }
    }
    endResetModel();
    m_storeBoxes.ShowKept(m_boxes);
}

void HistoryTableModel::Clear()
{
    beginResetModel();
    StopWalking();
    m_cache.Clear();
    m_pageStarts.clear();
    m_awaitedPages.clear();
    m_rowCount = 0;
    m_countFinal = true;
    ++m_search;
    endResetModel();
}

void HistoryTableModel::StopWalking()
{
    m_walker.reset();
}

bool HistoryTableModel::AllPagesFound() const
{
    const int pages = (m_rowCount + kPageRows - 1) / kPageRows;
    return m_countFinal && static_cast<int>(m_pageStarts.size()) >= pages - 1;
}

std::optional<long long> HistoryTableModel::FinalRowCount() const
{
    return m_countFinal ? std::optional<long long>(m_rowCount) : std::nullopt;
}

void HistoryTableModel::AddPageStarts(unsigned search, std::vector<RangeKey> pageStarts, long long rowsWalked,
                                      bool lastPages)
{
    if (search != m_search)
        return;
    if (lastPages)
        m_walker->ShowKeptBoxes(m_boxes);
    m_pageStarts.insert(m_pageStarts.end(), pageStarts.begin(), pageStarts.end());
    if (!m_countFinal) {
        GrowTo(rowsWalked);
        if (lastPages) {
            m_countFinal = true;
            Q_EMIT rowCountFinal(m_rowCount);
        }
    }
    const int reachable = static_cast<int>(m_pageStarts.size());
    for (auto page = m_awaitedPages.begin(); page != m_awaitedPages.end() && *page <= reachable;) {
        const int first = *page * kPageRows;
        const int last = std::min(first + kPageRows, m_rowCount) - 1;
        Q_EMIT dataChanged(index(first, 0), index(last, kHistoryColumnCount - 1), {Qt::DisplayRole, RawValueRole});
        page = m_awaitedPages.erase(page);
    }
}

void HistoryTableModel::GrowTo(long long rows)
{
    // Rows stored after the search would show as more: the count only grows
    // here, and the pages cut what they read at it.
    const int grown = static_cast<int>(std::min<long long>(rows, std::numeric_limits<int>::max()));
    if (grown <= m_rowCount)
        return;
    beginInsertRows({}, m_rowCount, grown - 1);
    m_rowCount = grown;
    endInsertRows();
}

const HistoryPage* HistoryTableModel::Page(int page) const
{
    if (const HistoryPage* cached = m_cache.Find(page))
        return cached;
    if (page > static_cast<int>(m_pageStarts.size())) {
        m_awaitedPages.insert(page);
        return nullptr;
    }
    return &m_cache.Insert(page, ReadPage(page));
}

HistoryPage HistoryTableModel::ReadPage(int page) const
{
    HistoryPage content;
    const std::optional<RangeKey> after
        = page == 0 ? std::nullopt : std::optional<RangeKey>(m_pageStarts[static_cast<std::size_t>(page - 1)]);
    auto read = m_store->ReadRangePage(m_range.from, m_range.to, after, kPageRows);
    if (!read) {
        QTimer::singleShot(0, this, [this] { m_storeBoxes.ShowKept(m_boxes); });
        return content;
    }
    // Rows stored after the search stay out of the list.
    const auto rows
        = std::min<std::size_t>(read->records.size(), static_cast<std::size_t>(m_rowCount - page * kPageRows));
    content.records.assign(read->records.begin(), read->records.begin() + static_cast<std::ptrdiff_t>(rows));
    content.cells.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row)
        content.cells.push_back(
            FormatRecordRow(page * kPageRows + static_cast<int>(row) + 1, content.records[row], m_units));
    return content;
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kHistoryColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    if (role != Qt::DisplayRole && role != RawValueRole)
        return {};
    const HistoryPage* page = Page(index.row() / kPageRows);
    const auto row = static_cast<std::size_t>(index.row() % kPageRows);
    if (page == nullptr || row >= page->records.size())
        return {};
    if (role == RawValueRole)
        return RawValue(page->records[row], index.column(), index.row() + 1);
    return page->cells[row][index.column()];
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    return {};
}
