#include "texts/StatusTexts.h"

#include "station/HistoryDownloadState.h"

#include <cstdint>

namespace StatusTexts {

QString Device(const QString& name)
{
    return QStringLiteral("Device : ") + name;
}

QString NoDevice()
{
    return QStringLiteral("Device :");
}

QString Counters(int pollCount, int pollFailCount, int pollTick)
{
    return QStringLiteral("all : %1 , fail : %2           %3").arg(pollCount).arg(pollFailCount).arg(pollTick);
}

QString DownloadProgress(const HistoryDownloadState& state, const DownloadTexts& texts)
{
    if (state.Downloading == 0)
        return texts.complete;
    const std::int64_t percent =
        state.FetchedCount > 0 ? std::int64_t{state.RainDoneCount} * 100 / state.FetchedCount : 0;
    return QStringLiteral("%1:%2 %3:%4%").arg(texts.reading).arg(state.FetchedCount).arg(texts.computeRain).arg(percent);
}

} // namespace StatusTexts
