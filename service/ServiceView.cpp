#include "service/ServiceView.h"

#include "service/ServiceLog.h"

void ServiceView::MemoryCleared()
{
    m_log.Write(LogLevel::Info, "link", QStringLiteral("the console's history memory was cleared"));
}

void ServiceView::DownloadFailed()
{
    if (m_downloadFailing.exchange(true))
        return;
    m_log.Write(LogLevel::Warning, "download",
                QStringLiteral("the history download did not complete; nothing of it was stored, the next one "
                               "fetches the same records again"));
}
