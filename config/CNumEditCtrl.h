#pragma once

#include <QLineEdit>

// A line edit for signed decimal numbers. Typed characters are filtered: digits
// always pass; a minus sign only while the text holds none; a decimal point
// only into a text that is not empty and holds none yet. The text that stays
// when a selection is typed over is what the rules look at. A paste is taken
// whole when its characters, typed in turn, would all pass; otherwise not at all.
class CNumEditCtrl : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumEditCtrl(QWidget* parent = nullptr);

    // Whether `inserted`, typed character by character into `remaining`, passes the rules.
    static bool AcceptsInsertion(const QString& remaining, const QString& inserted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The text that stays when the selection is replaced.
    QString TextOutsideSelection() const;
    void PasteChecked();
};
