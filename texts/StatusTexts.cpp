#include "texts/StatusTexts.h"

#include "texts/ConsoleStatus.h"
#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <QDateTime>
#include <QLocale>

namespace StatusTexts {

namespace {

// The time alone on the day itself; the date too once it is older.
QString SinceText(const QDateTime& since)
{
    const QString time = since.toString(QStringLiteral("HH:mm:ss"));
    if (since.date() == QDate::currentDate())
        return time;
    return since.toString(QStringLiteral("yyyy-MM-dd ")) + time;
}

} // namespace

QString Device(const QString& name)
{
    return QStringLiteral("Device : ") + name;
}

QString NoDevice()
{
    return QStringLiteral("Device :");
}

QString Console(const ConsoleStatus& status, const InterfaceTexts& texts, const QString& pickerName)
{
    using State = ConsoleStatus::State;
    switch (status.state) {
    case State::Searching: return texts.Text(TextId::SearchingAnswers).arg(status.answers);
    case State::Connected:
        if (status.name.isEmpty())
            return texts.Text(TextId::ConnectedToAddress).arg(status.address);
        return texts.Text(TextId::ConnectedTo).arg(status.name, status.address);
    case State::NotAnswering: return texts.Text(TextId::NotAnsweringSince).arg(SinceText(status.since));
    case State::NoneFound: return texts.Text(TextId::NoConsoleFound).arg(pickerName);
    }
    return {};
}

QString Counters(int pollCount, int pollFailCount, int pollTick)
{
    return QStringLiteral("all : %1 , fail : %2           %3").arg(pollCount).arg(pollFailCount).arg(pollTick);
}

QString HistoryDownloading(int done, int total, const InterfaceTexts& texts)
{
    return texts.Text(TextId::DownloadingHistory).arg(done).arg(total);
}

QString LastDownload(const QDateTime& ended, int stored, const InterfaceTexts& texts)
{
    return texts.Text(TextId::LastDownload).arg(ended.toString(QStringLiteral("HH:mm")), QString::number(stored));
}

QString ArchiveProgress(long long sent, long long waiting, const InterfaceTexts& texts)
{
    const QLocale locale(QString::fromLatin1(InterfaceLanguage::ForIdentifier(texts.LanguageIdentifier()).localeName));
    return texts.Text(TextId::ArchiveProgress).arg(locale.toString(sent), locale.toString(sent + waiting));
}

} // namespace StatusTexts
