#pragma once

#include <QString>
#include <QWidget>

// Dialogs keep the numeric ids of their controls, so that code and tests can
// find a control the way the dialog layouts name it.
inline QString ControlObjectName(int id)
{
    return QStringLiteral("control%1").arg(id);
}

inline void SetControlId(QWidget* control, int id)
{
    control->setObjectName(ControlObjectName(id));
}

template <typename Control>
Control* FindControl(const QWidget* dialog, int id)
{
    return dialog->findChild<Control*>(ControlObjectName(id));
}
