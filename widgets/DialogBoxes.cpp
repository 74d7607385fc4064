#include "widgets/DialogBoxes.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "station/MessageBoxes.h"

#include <QGuiApplication>

namespace DialogBoxes {
namespace {

BoxResult Show(MessageBoxes& boxes, const QString& text, const QString& caption, BoxIcon icon,
               BoxButtons buttons = BoxButtons::Ok)
{
    const BoxResult defaultButton = buttons == BoxButtons::OkCancel ? BoxResult::Cancel : BoxResult::Ok;
    return boxes.Show({text, caption, icon, buttons, defaultButton});
}

} // namespace

QString ProgramCaption()
{
    return QGuiApplication::applicationDisplayName();
}

bool Confirm(MessageBoxes& boxes, const QString& text)
{
    return Show(boxes, text, ProgramCaption(), BoxIcon::Warning, BoxButtons::OkCancel) == BoxResult::Ok;
}

bool ConfirmSave(MessageBoxes& boxes, const InterfaceTexts& texts, const QString& caption)
{
    return Show(boxes, texts.Text(TextId::DoYouWantToSave), caption, BoxIcon::Warning, BoxButtons::OkCancel)
        == BoxResult::Ok;
}

void Inform(MessageBoxes& boxes, const QString& text)
{
    Show(boxes, text, ProgramCaption(), BoxIcon::Information);
}

void ReportError(MessageBoxes& boxes, const QString& text)
{
    Show(boxes, text, ProgramCaption(), BoxIcon::Error);
}

void Warn(MessageBoxes& boxes, const QString& text)
{
    Show(boxes, text, ProgramCaption(), BoxIcon::Warning);
}

QString RangeText(const InterfaceTexts& texts, const QString& label, const QString& lowest, const QString& highest)
{
    // The translations keep the two "%s" of the format; fill them in order.
    QString range = texts.Text(TextId::RangeOfValues);
    qsizetype from = 0;
    for (const QString& bound : {lowest, highest}) {
        const qsizetype at = range.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        range.replace(at, 2, bound);
        from = at + bound.size();
    }
    return label + range;
}

void WarnRange(MessageBoxes& boxes, const QString& rangeText, const QString& caption)
{
    Show(boxes, rangeText, caption, BoxIcon::Warning);
}

} // namespace DialogBoxes
