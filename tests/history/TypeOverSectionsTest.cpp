#include "history/windows/HistoryControls.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QWidget>

namespace {

// How a user starts typing over the box's date.
enum class Start { SelectAll, CursorAtStart, Click };

void StartTyping(QDateTimeEdit& box, Start start)
{
    box.setFocus();
    switch (start) {
    case Start::SelectAll: QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier); break;
    case Start::CursorAtStart: QTest::keyClick(&box, Qt::Key_Home); break;
    case Start::Click: QTest::mouseClick(box.findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(3, 5)); break;
    }
}

TEST(TypeOverSections, ADateTypedOverTheBoxIsTheDateTyped)
{
    const struct {
        const char* typed;
        QDate expected;
    } cases[] = {
        {"12/30/26", QDate(2026, 12, 30)}, {"1/5/27", QDate(2027, 1, 5)},   {"3/7/25", QDate(2025, 3, 7)},
        {"12/1/26", QDate(2026, 12, 1)},   {"2/28/26", QDate(2026, 2, 28)}, {"10/10/10", QDate(2010, 10, 10)},
    };
    QWidget window;
    QDateEdit* box = HistoryControls::DatePicker(&window, 1, {0, 0, 120, 24});
    box->setDisplayFormat(QStringLiteral("M/d/yy")); // as the US short format, whatever the test's locale
    window.show();
    for (const Start start : {Start::SelectAll, Start::CursorAtStart, Start::Click}) {
        for (const auto& [typed, expected] : cases) {
            box->setDate(QDate(2027, 1, 3));
            StartTyping(*box, start);
            QTest::keyClicks(box, QString::fromLatin1(typed));
            EXPECT_EQ(box->date(), expected) << typed << " way " << static_cast<int>(start);
        }
    }
}

TEST(TypeOverSections, ATimeTypedOverTheBoxIsTheTimeTyped)
{
    QWidget window;
    QTimeEdit* box = HistoryControls::TimePicker(&window, 1, {0, 0, 95, 24});
    window.show();
    box->setTime(QTime(9, 5, 0));
    StartTyping(*box, Start::SelectAll);
    QTest::keyClicks(box, QStringLiteral("14:30:15"));
    EXPECT_EQ(box->time(), QTime(14, 30, 15));
}

} // namespace
