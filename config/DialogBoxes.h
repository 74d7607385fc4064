#pragma once

#include <QString>

class InterfaceTexts;
class MessageBoxes;

// The boxes the configuration dialogs share.
namespace DialogBoxes {

// "Do you want to save?" with OK and Cancel, the warning icon and Cancel as the
// default, so that a stray Enter never writes. True when the user chose OK.
bool ConfirmSave(MessageBoxes& boxes, const InterfaceTexts& texts, const QString& caption);

// `label` followed by the "range of values" text filled with the two bounds.
QString RangeText(const InterfaceTexts& texts, const QString& label, const QString& lowest, const QString& highest);
void WarnRange(MessageBoxes& boxes, const QString& rangeText, const QString& caption);

// The caption of boxes that carry the program's name.
QString ProgramCaption();

} // namespace DialogBoxes
