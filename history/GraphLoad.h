#pragma once

#include "history/DeferredMessageBoxes.h"
#include "history/GraphSeries.h"
#include "station/DownloadParams.h"

#include <QObject>

#include <functional>
#include <thread>

// Reads the lines of one plot on a thread of its own, so that a range of
// hundreds of thousands of records never holds up the window. Destroying the
// load stops the reading and waits for its thread; what it read is then
// dropped unseen.
class GraphLoad : public QObject {
    Q_OBJECT

public:
    // Called on the user-interface thread with the lines read; with none when
    // the database could not be read (after the boxes saying why).
    using Done = std::function<void(std::optional<GraphSeries> series)>;

    GraphLoad(QString databasePath, MessageBoxes& boxes, HistoryRange range, GraphQuantityPlan plan,
              DownloadParams units, Done done);
    ~GraphLoad() override;

    bool Finished() const { return m_finished; }

private:
    void Finish(std::optional<GraphSeries> series);

    MessageBoxes& m_boxes;
    Done m_done;
    DeferredMessageBoxes m_threadBoxes;
    bool m_finished = false;
    std::jthread m_thread;
};
