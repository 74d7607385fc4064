#pragma once

#include "history/HistoryExporter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <thread>

class QProgressDialog;
class QWidget;

// Runs an export on a thread of its own while the window stays responsive,
// with a progress window whose Cancel stops it. Destroying the task cancels
// the export and waits for its thread.
class HistoryExportTask : public QObject {
    Q_OBJECT

public:
    // The work reads the rows and runs the exporter on the export's thread.
    using Work = std::function<HistoryExportResult(HistoryExporter& exporter)>;

    HistoryExportTask(HistoryExportRequest request, Work work, QWidget* window);
    ~HistoryExportTask() override;

    void Cancel() { m_exporter.Cancel(); }

Q_SIGNALS:
    // On the user-interface thread, once the export has ended.
    void Finished(const HistoryExportResult& result);

private:
    void ShowProgress(long long rowsWritten, long long rowCount);

    HistoryExporter m_exporter;
    QPointer<QProgressDialog> m_progress;
    std::jthread m_thread;
};
