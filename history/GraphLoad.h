#pragma once

#include "history/DeferredMessageBoxes.h"
#include "history/DrawnLines.h"
#include "history/GraphSeries.h"
#include "station/DownloadParams.h"

#include <QObject>

#include <functional>
#include <thread>

// Reads the lines of one plot on a thread of its own, and draws them for the
// chart's width there, so that a range of hundreds of thousands of records
// never holds up the window. A load abandoned for a newer search is told to
// stop and deletes itself once its thread has ended: the window never waits
// for a reading to stop (a locked database can hold one for seconds).
// Destroying a load stops the reading and waits for its thread; what it read
// is dropped unseen.
class GraphLoad : public QObject {
    Q_OBJECT

public:
    // Called on the user-interface thread with the lines read and drawn; with
    // none when the database could not be read (after the boxes saying why).
    using Done = std::function<void(std::optional<GraphSeries> series, DrawnLines drawn)>;

    GraphLoad(QString databasePath, MessageBoxes& boxes, HistoryRange range, GraphQuantityPlan plan,
              DownloadParams units, int pixelColumns, Done done, QObject* parent);
    ~GraphLoad() override;

    // Whether its lines have been handed over.
    bool Finished() const { return m_finished; }
    // Its lines are never handed over; it deletes itself once its thread has ended.
    void Abandon();

private:
    struct Result {
        std::optional<GraphSeries> series;
        DrawnLines drawn;
    };
    // On the user-interface thread, once the reading thread has ended.
    void Ended(Result result);

    MessageBoxes& m_boxes;
    Done m_done;
    DeferredMessageBoxes m_threadBoxes;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_threadEnded = false;
    std::jthread m_thread;
};
