#pragma once

#include <QString>

class InterfaceTexts;
class MessageBoxes;

// The boxes the program's dialogs share.
namespace DialogBoxes {

// The caption of boxes that carry the program's name.
QString ProgramCaption();

// OK and Cancel with the warning icon and Cancel as the default, so that a
// stray Enter never goes ahead; the program's name as caption. True on OK.
bool Confirm(MessageBoxes& boxes, const QString& text);
// "Do you want to save?" asked the same way, under the given caption.
bool ConfirmSave(MessageBoxes& boxes, const InterfaceTexts& texts, const QString& caption);

// A result with the information icon, and a failure with the error icon,
// under the program's name.
void Inform(MessageBoxes& boxes, const QString& text);
void ReportError(MessageBoxes& boxes, const QString& text);
// Something the user must know to act on, with the warning icon, under the program's name.
void Warn(MessageBoxes& boxes, const QString& text);

// `label` followed by the "range of values" text filled with the two bounds.
QString RangeText(const InterfaceTexts& texts, const QString& label, const QString& lowest, const QString& highest);
void WarnRange(MessageBoxes& boxes, const QString& rangeText, const QString& caption);

} // namespace DialogBoxes
