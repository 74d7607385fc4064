#include "history/windows/TypeOverSections.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

// The section the next digit goes into is selected, so that it replaces it.
void SelectSectionToReplace(QDateTimeEdit& edit)
{
    const QLineEdit* line = edit.findChild<QLineEdit*>();
    if (line == nullptr)
        return;
    if (line->hasSelectedText()) {
        // Select all, or a drag over several sections: typing starts at the first.
        if (line->selectedText().size() > edit.sectionText(edit.currentSection()).size())
            edit.setSelectedSection(edit.sectionAt(0));
        return;
    }
    const int at = line->cursorPosition();
    if (at == 0 || !line->text().at(at - 1).isDigit())
        edit.setSelectedSection(edit.currentSection());
}

} // namespace

void TypeOverSections::Install(QObject* dateTimeEdit)
{
    dateTimeEdit->installEventFilter(new TypeOverSections(dateTimeEdit));
}

bool TypeOverSections::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress || m_passing)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool advanced = std::exchange(m_advanced, false);
    if (key->text().size() != 1)
        return false;
    const QChar typed = key->text().front();
    if (!typed.isDigit())
        return advanced && typed.isPunct(); // the box is in the next section already
    SelectSectionToReplace(*edit);
    const int section = edit->currentSectionIndex();
    QKeyEvent digit(key->type(), key->key(), key->modifiers(), key->text());
    m_passing = true;
    QCoreApplication::sendEvent(edit, &digit);
    m_passing = false;
    m_advanced = edit->currentSectionIndex() != section;
    return true;
}
