#include "history/DialogMessages.h"

#include "station/MessageBoxes.h"

#include <QGuiApplication>

namespace DialogMessages {
namespace {

BoxResult Show(MessageBoxes& boxes, const QString& text, BoxIcon icon, BoxButtons buttons, BoxResult defaultButton)
{
    return boxes.Show({text, QGuiApplication::applicationDisplayName(), icon, buttons, defaultButton});
}

} // namespace

void Inform(MessageBoxes& boxes, const QString& text)
{
    Show(boxes, text, BoxIcon::Information, BoxButtons::Ok, BoxResult::Ok);
}

void ReportError(MessageBoxes& boxes, const QString& text)
{
    Show(boxes, text, BoxIcon::Error, BoxButtons::Ok, BoxResult::Ok);
}

bool Confirm(MessageBoxes& boxes, const QString& text)
{
    return Show(boxes, text, BoxIcon::Warning, BoxButtons::OkCancel, BoxResult::Cancel) == BoxResult::Ok;
}

} // namespace DialogMessages
