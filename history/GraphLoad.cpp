#include "history/GraphLoad.h"

#include "store/CRecordStore.h"

#include <QMetaObject>

#include <memory>

GraphLoad::GraphLoad(QString databasePath, MessageBoxes& boxes, HistoryRange range, GraphQuantityPlan plan,
                     DownloadParams units, Done done)
    : m_boxes(boxes)
    , m_done(std::move(done))
{
    m_thread = std::jthread([this, path = std::move(databasePath), range, plan = std::move(plan),
                             units](const std::stop_token& stop) {
        std::optional<GraphSeries> series;
        {
            CRecordStore store(m_threadBoxes);
            if (store.Open(path) == 0)
                series = GraphSeries::Load(store, range, plan, units, stop);
        }
        if (stop.stop_requested())
            return;
        // A queued call carries copies; the lines may be large, so they travel once on the heap.
        auto result = std::make_shared<std::optional<GraphSeries>>(std::move(series));
        QMetaObject::invokeMethod(
            this, [this, result] { Finish(std::move(*result)); }, Qt::QueuedConnection);
    });
}

GraphLoad::~GraphLoad()
{
    m_thread.request_stop();
    m_thread.join();
}

void GraphLoad::Finish(std::optional<GraphSeries> series)
{
    m_finished = true;
    m_threadBoxes.ShowKept(m_boxes);
    m_done(std::move(series));
}
