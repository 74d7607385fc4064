#include "config/AlarmTimePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {
const QString kNoTime = QStringLiteral("--:--");
}

AlarmTimePicker::AlarmTimePicker(QWidget* parent) : QTimeEdit(parent)
{
    // The user's own time format, to the minute.
    setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss")));
}

std::optional<QTime> AlarmTimePicker::TimeFromConsole(int hour, int minute)
{
    if (hour > 25 || minute > 60)
        return QTime(0, 0);
    const QTime time(hour, minute);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

void AlarmTimePicker::SetAlarmTime(std::optional<QTime> time)
{
    m_hasTime = time.has_value();
    setTime(time.value_or(QTime(0, 0)));
    // Shows the dashes or the time, also when the value itself did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

std::optional<QTime> AlarmTimePicker::AlarmTime() const
{
    return m_hasTime ? std::optional<QTime>(time()) : std::nullopt;
}

QString AlarmTimePicker::textFromDateTime(const QDateTime& dateTime) const
{
    return m_hasTime ? QTimeEdit::textFromDateTime(dateTime) : kNoTime;
}

void AlarmTimePicker::TakeTime()
{
    if (!m_hasTime)
        SetAlarmTime(time());
}

void AlarmTimePicker::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        TakeTime();
    QTimeEdit::keyPressEvent(event);
}

void AlarmTimePicker::stepBy(int steps)
{
    TakeTime();
    QTimeEdit::stepBy(steps);
}
