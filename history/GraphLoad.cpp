#include "history/GraphLoad.h"

#include "store/CRecordStore.h"

#include <QMetaObject>

#include <memory>

GraphLoad::GraphLoad(QString databasePath, MessageBoxes& boxes, HistoryRange range, GraphQuantityPlan plan,
                     DownloadParams units, int pixelColumns, Done done, QObject* parent)
    : QObject(parent)
    , m_boxes(boxes)
    , m_done(std::move(done))
{
    m_thread = std::jthread([this, path = std::move(databasePath), range, plan = std::move(plan), units,
                             pixelColumns](const std::stop_token& stop) {
        // The lines may be large: they travel to the window once, on the heap.
        auto result = std::make_shared<Result>();
        {
            CRecordStore store(m_threadBoxes);
            if (store.Open(path) == 0)
                result->series = GraphSeries::Load(store, range, plan, units, stop);
        }
        if (result->series && !stop.stop_requested())
            result->drawn = DrawnLines::For(result->series->points, range.from, range.to, pixelColumns);
        QMetaObject::invokeMethod(
            this, [this, result] { Ended(std::move(*result)); }, Qt::QueuedConnection);
    });
}

GraphLoad::~GraphLoad()
{
    m_thread.request_stop();
    m_thread.join();
}

void GraphLoad::Abandon()
{
    m_abandoned = true;
    m_thread.request_stop();
    if (m_threadEnded)
        deleteLater();
}

void GraphLoad::Ended(Result result)
{
    m_threadEnded = true;
    if (m_abandoned) {
        deleteLater();
        return;
    }
    m_finished = true;
    m_threadBoxes.ShowKept(m_boxes);
    m_done(std::move(result.series), std::move(result.drawn));
}
