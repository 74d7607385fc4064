#include "store/DocumentPollingSteps.h"

#include "link/ViewMessages.h"
#include "store/CBrelvaneDoc.h"
#include "store/LinkHistoryConsole.h"

#include <QDateTime>

DocumentPollingSteps::DocumentPollingSteps(CBrelvaneDoc& document, StationLink& link, ViewMessages& view,
                                           RetryWaits waits)
    : m_document(document)
    , m_link(link)
    , m_reader(link, waits)
    , m_waits(waits)
{
    // Direct: the download's thread waits while the window shows the progress.
    m_progress = QObject::connect(
        &m_document, &CBrelvaneDoc::HistoryProgress, &m_document,
        [&view](int fetched, int rainDone, bool downloading) {
            HistoryDownloadState state;
            state.FetchedCount = fetched;
            state.RainDoneCount = rainDone;
            state.Downloading = downloading ? 1 : 0;
            view.DownloadProgress(state);
        },
        Qt::DirectConnection);
}

DocumentPollingSteps::~DocumentPollingSteps()
{
    QObject::disconnect(m_progress);
}

bool DocumentPollingSteps::ReadCurrent()
{
    StationData block = m_document.Snapshot();
    const bool read = m_reader.ReadCurrent(block);
    // Whatever was decoded goes back, as the console delivered it.
    m_document.StationDataShared().Modify([&block](StationData& data) {
        data.Decode = block.Decode;
        data.Current = block.Current;
        data.LiveRelPressure = block.LiveRelPressure;
        data.LiveAbsPressure = block.LiveAbsPressure;
    });
    if (read)
        m_document.Sinks().LiveRead(block, QDateTime::currentDateTimeUtc());
    return read;
}

bool DocumentPollingSteps::RefreshRecordSets()
{
    StationData block = m_document.Snapshot();
    const bool read = m_reader.RefreshRecordSets(block);
    m_document.StationDataShared().Modify([&block](StationData& data) {
        data.Decode = block.Decode;
        data.MaxRecord = block.MaxRecord;
        data.MinRecord = block.MinRecord;
        data.DayMax = block.DayMax;
        data.DayMin = block.DayMin;
        data.DayMaxTime = block.DayMaxTime;
        data.DayMinTime = block.DayMinTime;
    });
    return read;
}

bool DocumentPollingSteps::ReadStationSettings()
{
    return m_document.ReadStationSettings(m_reader);
}

bool DocumentPollingSteps::DownloadHistory(const std::stop_token& stop)
{
    LinkHistoryConsole console(m_link, m_reader);
    const DownloadResult result = m_document.DownloadHistory(console, m_waits.read, stop);
    // Another program downloading into the same folder stores the records
    // this one would have: the console is fine, there is nothing to report.
    return result == DownloadResult::Completed || result == DownloadResult::Busy;
}
