#pragma once

#include "tools/simulator/HistoryLayout.h"

// The console memory the killed download reads: twenty full pages.
inline HistoryLayout DownloadChildLayout()
{
    HistoryLayout layout;
    layout.oldestPage = 1;
    layout.newestPage = 20;
    layout.recordsInNewestPage = 32;
    layout.firstRecordTime = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    return layout;
}
