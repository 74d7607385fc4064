#include "config/PasswordPrompt.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"

#include <QLineEdit>

namespace PasswordPrompt {
namespace {

void AskAgain(QLineEdit& field, int textId, MessageBoxes& boxes, const InterfaceTexts& texts)
{
    DialogBoxes::Warn(boxes, texts.Text(textId));
    field.clear();
    field.setFocus();
}

} // namespace

void Show(QLineEdit& field, const std::optional<QString>& stored, MessageBoxes& boxes, const InterfaceTexts& texts)
{
    field.setText(stored.value_or(QString()));
    if (!stored)
        AskAgain(field, TextId::PasswordNotReadable, boxes, texts);
}

void AskAgainUnprotected(QLineEdit& field, MessageBoxes& boxes, const InterfaceTexts& texts)
{
    AskAgain(field, TextId::PasswordNotProtected, boxes, texts);
}

} // namespace PasswordPrompt
