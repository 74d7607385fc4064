#include "config/CNumEditCtrl.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

const QChar kMinus = QLatin1Char('-');
const QChar kPoint = QLatin1Char('.');

bool AcceptsCharacter(const QString& text, QChar character)
{
    if (character.isDigit() && character.unicode() < 0x80)
        return true;
    if (character == kPoint)
        return !text.isEmpty() && !text.contains(kPoint);
    if (character == kMinus)
        return !text.contains(kMinus);
    return false;
}

} // namespace

CNumEditCtrl::CNumEditCtrl(QWidget* parent) : QLineEdit(parent)
{
    // Dropped text would bypass the rules; a number box has no use for it.
    setAcceptDrops(false);
}

bool CNumEditCtrl::AcceptsInsertion(const QString& remaining, const QString& inserted)
{
    // Where a character lands does not matter to the rules, only what the text already holds.
    QString text = remaining;
    for (const QChar character : inserted) {
        if (!AcceptsCharacter(text, character))
            return false;
        text += character;
    }
    return true;
}

QString CNumEditCtrl::TextOutsideSelection() const
{
    QString remaining = text();
    if (hasSelectedText())
        remaining.remove(selectionStart(), selectedText().size());
    return remaining;
}

void CNumEditCtrl::PasteChecked()
{
    if (AcceptsInsertion(TextOutsideSelection(), QGuiApplication::clipboard()->text()))
        paste();
}

void CNumEditCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteChecked();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && !typed.front().isNull() && typed.front().isPrint();
    if (printable && !isReadOnly() && !AcceptsInsertion(TextOutsideSelection(), typed)) {
        event->accept(); // dropped
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, &CNumEditCtrl::PasteChecked);
    }
    menu->exec(event->globalPos());
}

void CNumEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection clipboard where the platform has one.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()
        && !AcceptsInsertion(text(), clipboard->text(QClipboard::Selection))) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !AcceptsInsertion(TextOutsideSelection(), event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
