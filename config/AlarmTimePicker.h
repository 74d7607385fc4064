#pragma once

#include <QTimeEdit>

#include <optional>

// The time of the daily alarm. Unlike a plain time edit it can hold no
// valid time at all (the console sent one that is not a time of day); it
// then shows dashes until the user sets a time.
class AlarmTimePicker : public QTimeEdit {
    Q_OBJECT

public:
    explicit AlarmTimePicker(QWidget* parent = nullptr);

    // The picker's time for the console's hour and minute: an hour above 25
    // or a minute above 60 counts as 0:00; any other pair that is not a time
    // of day (hour 24 or 25, minute 60) leaves the picker without a time.
    static std::optional<QTime> TimeFromConsole(int hour, int minute);

    void SetAlarmTime(std::optional<QTime> time);
    std::optional<QTime> AlarmTime() const;

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    // The first edit by the user gives the picker a time.
    void TakeTime();

    bool m_hasTime = true;
};
