#include "store/SyncReport.h"

#include "station/OleDate.h"

#include <algorithm>

namespace {

QString DateTimeText(double serial)
{
    return OleDate::ToQDateTime(serial).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The two largest units that matter: "3 days 4 hours", "5 hours 10 minutes", "20 minutes".
QString DurationText(std::chrono::seconds span)
{
    using namespace std::chrono;
    const auto totalMinutes = duration_cast<minutes>(span).count();
    const auto days = totalMinutes / (24 * 60);
    const auto hours = totalMinutes / 60 % 24;
    const auto minutesLeft = totalMinutes % 60;
    const auto unit = [](long long count, const char* name) -> QString {
        return QStringLiteral("%1 %2%3")
            .arg(count)
            .arg(QLatin1StringView(name))
            .arg(count == 1 ? QString() : QStringLiteral("s"));
    };
    if (days > 0)
        return unit(days, "day") + QLatin1Char(' ') + unit(hours, "hour");
    if (hours > 0)
        return unit(hours, "hour") + QLatin1Char(' ') + unit(minutesLeft, "minute");
    return unit(minutesLeft, "minute");
}

} // namespace

QString SyncReport::ClockText(int minutes)
{
    return minutes < 0 ? QStringLiteral("The console's clock is %1 minutes behind this computer's").arg(-minutes)
                       : QStringLiteral("The console's clock is %1 minutes ahead of this computer's").arg(minutes);
}

void SyncReport::CountSetAside(double time)
{
    ++setAside;
    if (!setAsideSpan)
        setAsideSpan = SyncGap{time, time};
    setAsideSpan->lastStored = std::min(setAsideSpan->lastStored, time);
    setAsideSpan->oldestOnConsole = std::max(setAsideSpan->oldestOnConsole, time);
}

QString SyncReport::Text() const
{
    QString text = QStringLiteral("Fetched %1 records: %2 stored, %3 already stored.")
                       .arg(fetched)
                       .arg(stored)
                       .arg(alreadyStored);
    if (replaced > 0)
        text += QStringLiteral(" %1 of them replaced rows a repair had carried.").arg(replaced);
    if (gap)
        text
            += QStringLiteral(" Records from %1 to %2 were overwritten on the console before they could be downloaded.")
                   .arg(DateTimeText(gap->lastStored), DateTimeText(gap->oldestOnConsole));
    if (setAsideSpan)
        text += QStringLiteral(" %1 records of the console at times already stored with other readings were set "
                               "aside: %2 to %3.")
                    .arg(setAside)
                    .arg(DateTimeText(setAsideSpan->lastStored), DateTimeText(setAsideSpan->oldestOnConsole));
    if (rainUnknownBefore)
        text += QStringLiteral(" Rain before %1 unknown: counter of another console.")
                    .arg(DateTimeText(*rainUnknownBefore));
    if (consoleClockMinutes)
        text += QLatin1Char(' ') + ClockText(*consoleClockMinutes) + QLatin1Char('.');
    if (datedAhead > 0)
        text += QStringLiteral(" %1 records dated in the future were stored.").arg(datedAhead);
    if (datedBeforeRing > 0)
        text += QStringLiteral(" %1 records dated long before the newest stored record were stored.")
                    .arg(datedBeforeRing);
    text += QStringLiteral(" At the current interval the console overwrites records not yet downloaded in %1.")
                .arg(DurationText(untilOverwrite));
    return text;
}
