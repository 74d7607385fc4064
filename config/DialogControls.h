#pragma once

#include "resources/ControlId.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <utility>

// A control created as a child of `parent` and known by its id. The
// arguments are those of the control's constructor before its parent.
template <typename Control, typename... Args>
Control* MakeControl(QWidget* parent, int id, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    SetControlId(control, id);
    return control;
}

inline constexpr int kSaveButtonId = 1;
inline constexpr int kCloseButtonId = 2;

// The button row of a dialog that writes: Save (the default button), then the
// button that closes without saving, both at the right.
template <typename Dialog>
QHBoxLayout* MakeSaveButtons(Dialog* dialog, const QString& saveText, const QString& closeText, void (Dialog::*save)())
{
    auto* saveButton = MakeControl<QPushButton>(dialog, kSaveButtonId, saveText);
    auto* closeButton = MakeControl<QPushButton>(dialog, kCloseButtonId, closeText);
    saveButton->setDefault(true);
    QObject::connect(saveButton, &QPushButton::clicked, dialog, save);
    QObject::connect(closeButton, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    return buttons;
}

// Lets only what the pattern allows, or a beginning of it, be typed or pasted.
inline void AcceptOnly(QLineEdit* edit, const QString& pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

inline QComboBox* MakeList(QWidget* parent, int id, const QStringList& items)
{
    auto* list = MakeControl<QComboBox>(parent, id);
    list->addItems(items);
    return list;
}

// Selects `index` when the list has such an item; otherwise the selection stays.
inline void SelectIfPresent(QComboBox* list, int index)
{
    if (index >= 0 && index < list->count())
        list->setCurrentIndex(index);
}

inline QString OnOffText(const InterfaceTexts& texts, bool on)
{
    return texts.Text(on ? TextId::On : TextId::Off);
}

// A switch whose state is spelled out beside it as "on" or "off".
inline void ShowSwitchState(const InterfaceTexts& texts, const QCheckBox* box, QLabel* stateText)
{
    stateText->setText(OnOffText(texts, box->isChecked()));
    QObject::connect(box, &QCheckBox::toggled, stateText,
                     [stateText, off = OnOffText(texts, false), on = OnOffText(texts, true)](bool checked) {
                         stateText->setText(checked ? on : off);
                     });
}
