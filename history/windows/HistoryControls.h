#pragma once

#include "resources/ControlId.h"

#include <QDateTime>
#include <QRect>

class QDateEdit;
class QPushButton;
class QTimeEdit;
class QWidget;

// Controls of the history and graph windows, placed where their layouts
// have them and named by their control ids.
namespace HistoryControls {

template <typename Control>
Control* Place(QWidget* parent, int id, const QRect& geometry)
{
    auto* control = new Control(parent);
    SetControlId(control, id);
    control->setGeometry(geometry);
    return control;
}

// The short date of the user's locale, right-aligned, with arrows.
QDateEdit* DatePicker(QWidget* parent, int id, const QRect& geometry);
// The time of day with seconds.
QTimeEdit* TimePicker(QWidget* parent, int id, const QRect& geometry);
// A push button that Enter in a picker does not press.
QPushButton* Button(QWidget* parent, int id, const QRect& geometry);

// The date into the date picker, the time of day, seconds as they are, into the time picker.
void SetDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value);

} // namespace HistoryControls
