#pragma once

#include "link/ConsoleReader.h"
#include "link/PollingSteps.h"

#include <QMetaObject>

class CBrelvaneDoc;
class StationLink;
class ViewMessages;

// The polling worker's steps as the program runs them: the console reader
// fills a copy of the document's station data and only what it read goes
// back into the document; the settings and the history download are the
// document's own. The download's progress reaches the window as it goes.
// Each live read that succeeded goes to the document's sinks, on the
// worker's thread and outside every lock.
class DocumentPollingSteps : public PollingSteps {
public:
    DocumentPollingSteps(CBrelvaneDoc& document, StationLink& link, ViewMessages& view, RetryWaits waits = {});
    ~DocumentPollingSteps() override;
    DocumentPollingSteps(const DocumentPollingSteps&) = delete;
    DocumentPollingSteps& operator=(const DocumentPollingSteps&) = delete;

    bool ReadCurrent() override;
    bool RefreshRecordSets() override;
    bool ReadStationSettings() override;
    bool DownloadHistory(const std::stop_token& stop) override;

private:
    CBrelvaneDoc& m_document;
    StationLink& m_link;
    ConsoleReader m_reader;
    const RetryWaits m_waits;
    QMetaObject::Connection m_progress;
};
