#include "app/SyncReportStatus.h"

#include "station/OleDate.h"
#include "store/SyncReport.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <QLocale>

QString SyncReportFindings(const SyncReport& report, const InterfaceTexts& texts)
{
    const QLocale locale;
    const auto shown = [&locale](double serial) -> QString {
        return locale.toString(OleDate::ToQDateTime(serial), QLocale::ShortFormat);
    };
    QStringList findings;
    if (report.gap)
        findings << texts.Text(TextId::HistoryLostAtConsole)
                        .arg(shown(report.gap->lastStored), shown(report.gap->oldestOnConsole));
    if (report.setAsideSpan)
        findings << texts.Text(TextId::RecordsSetAside)
                        .arg(QString::number(report.setAside), shown(report.setAsideSpan->lastStored),
                             shown(report.setAsideSpan->oldestOnConsole));
    if (report.rainUnknownBefore)
        findings << texts.Text(TextId::RainUnknownBefore).arg(shown(*report.rainUnknownBefore));
    if (report.consoleClockMinutes)
        findings << texts.Text(*report.consoleClockMinutes < 0 ? TextId::ConsoleClockBehind : TextId::ConsoleClockAhead)
                        .arg(std::abs(*report.consoleClockMinutes));
    if (report.datedAhead > 0)
        findings << texts.Text(TextId::RecordsDatedAhead).arg(report.datedAhead);
    if (report.datedBeforeRing > 0)
        findings << texts.Text(TextId::RecordsDatedBeforeRing).arg(report.datedBeforeRing);
    QString text;
    for (const QString& finding : findings)
        text += QStringLiteral(" · ") + finding;
    return text;
}
