#include "config/DialogBoxes.h"

#include "app/InterfaceTexts.h"
#include "app/TextId.h"
#include "station/MessageBoxes.h"

#include <QGuiApplication>

namespace DialogBoxes {

bool ConfirmSave(MessageBoxes& boxes, const InterfaceTexts& texts, const QString& caption)
{
    MessageBoxRequest request;
    request.text = texts.Text(TextId::DoYouWantToSave);
    request.caption = caption;
    request.icon = BoxIcon::Warning;
    request.buttons = BoxButtons::OkCancel;
    request.defaultButton = BoxResult::Cancel;
    return boxes.Show(request) == BoxResult::Ok;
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
    MessageBoxRequest request;
    request.text = rangeText;
    request.caption = caption;
    request.icon = BoxIcon::Warning;
    boxes.Show(request);
}

QString ProgramCaption() { return QGuiApplication::applicationDisplayName(); }

} // namespace DialogBoxes
