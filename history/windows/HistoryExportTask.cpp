#include "history/windows/HistoryExportTask.h"

#include <QMetaObject>
#include <QProgressDialog>

namespace {

// Short exports end before a progress window would be worth showing.
constexpr int kProgressDelayMs = 400;
constexpr int kProgressSteps = 1000;

} // namespace

HistoryExportTask::HistoryExportTask(HistoryExportRequest request, Work work, QWidget* window)
    : m_exporter(std::move(request))
    , m_progress(new QProgressDialog(window))
{
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(kProgressDelayMs);
    m_progress->setRange(0, kProgressSteps);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, this, &HistoryExportTask::Cancel);

    m_exporter.SetProgressHandler([this](long long rowsWritten, long long rowCount) {
        QMetaObject::invokeMethod(
            this, [this, rowsWritten, rowCount] { ShowProgress(rowsWritten, rowCount); }, Qt::QueuedConnection);
    });
    m_thread = std::jthread([this, work = std::move(work)] {
        const HistoryExportResult result = work(m_exporter);
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                if (m_progress)
                    m_progress->deleteLater();
                Q_EMIT Finished(result);
            },
            Qt::QueuedConnection);
    });
}

HistoryExportTask::~HistoryExportTask()
{
    m_exporter.Cancel();
    m_thread.join();
    delete m_progress;
}

void HistoryExportTask::ShowProgress(long long rowsWritten, long long rowCount)
{
    if (m_progress && rowCount > 0)
        m_progress->setValue(static_cast<int>(rowsWritten * kProgressSteps / rowCount));
}
