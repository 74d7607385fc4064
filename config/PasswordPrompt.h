#pragma once

#include <QString>

#include <optional>

class InterfaceTexts;
class MessageBoxes;
class QLineEdit;

// The password box of the upload dialogs. A password is never lost without a
// word: one that cannot be read, or cannot be protected when saved, is
// reported and asked for again.
namespace PasswordPrompt {

// The stored password in the box; when it cannot be read the box stays empty
// and the user is told.
void Show(QLineEdit& field, const std::optional<QString>& stored, MessageBoxes& boxes, const InterfaceTexts& texts);
// The password was not protected and so not saved: the user is told and the
// box waits for it again.
void AskAgainUnprotected(QLineEdit& field, MessageBoxes& boxes, const InterfaceTexts& texts);

} // namespace PasswordPrompt
