#include "history/windows/HistoryControls.h"

#include "history/windows/TypeOverSections.h"

#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

namespace HistoryControls {

QDateEdit* DatePicker(QWidget* parent, int id, const QRect& geometry)
{
    auto* picker = Place<QDateEdit>(parent, id, geometry);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TypeOverSections::Install(picker);
    return picker;
}

QTimeEdit* TimePicker(QWidget* parent, int id, const QRect& geometry)
{
    auto* picker = Place<QTimeEdit>(parent, id, geometry);
    picker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    TypeOverSections::Install(picker);
    return picker;
}

QPushButton* Button(QWidget* parent, int id, const QRect& geometry)
{
    auto* button = Place<QPushButton>(parent, id, geometry);
    button->setAutoDefault(false);
    return button;
}

void SetDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value)
{
    date->setDate(value.date());
    time->setTime(value.time());
}

} // namespace HistoryControls
