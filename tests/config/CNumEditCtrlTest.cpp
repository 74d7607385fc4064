#include "config/CNumEditCtrl.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

struct TypingCase {
    const char* name;
    const char* start;
    const char* typed;
    const char* expected;

    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
};

class NumericTyping : public testing::TestWithParam<TypingCase> { };

TEST_P(NumericTyping, KeepsOnlyWhatTheRulesAllow)
{
    const TypingCase& c = GetParam();
    CNumEditCtrl edit;
    edit.setText(QString::fromLatin1(c.start));
    edit.end(false);
    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericTyping,
                         testing::Values(TypingCase{"SignedDecimal", "", "-1.5", "-1.5"},
                                         TypingCase{"SecondPointDropped", "", "1.5.2", "1.52"},
                                         TypingCase{"SecondMinusDropped", "", "-1-2", "-12"},
                                         TypingCase{"PointIntoEmptyDropped", "", ".5", "5"},
                                         TypingCase{"MinusAfterDigitsAllowedOnce", "", "12--", "12-"},
                                         TypingCase{"LettersAndBlanksDropped", "", "a1 b,2e", "12"},
                                         TypingCase{"DigitsIntoMissingMarker", "--.-", "5", "--.-5"},
                                         TypingCase{"BackspacePasses", "12.5", "\b\b.7", "12.7"}),
                         CaseName());

TEST(NumericTyping, TypingOverASelectionJudgesTheTextThatStays)
{
    CNumEditCtrl edit;
    edit.setText(QStringLiteral("-5.0"));
    edit.selectAll();
    // The selected minus and point go away, so new ones are welcome.
    QTest::keyClicks(&edit, QStringLiteral("-7.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("-7.5"));
}

struct PasteCase {
    const char* name;
    const char* start;
    const char* pasted;
    const char* expected;

    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
};

class NumericPaste : public testing::TestWithParam<PasteCase> { };

TEST_P(NumericPaste, TakesTheWholePasteOrNothing)
{
    const PasteCase& c = GetParam();
    CNumEditCtrl edit;
    edit.setText(QString::fromLatin1(c.start));
    edit.end(false);
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericPaste,
                         testing::Values(PasteCase{"Number", "", "-12.5", "-12.5"},
                                         PasteCase{"DigitsAppended", "1", "25", "125"},
                                         PasteCase{"DecimalCommaRefused", "", "12,5", ""},
                                         PasteCase{"SecondPointRefused", "1.5", "2.5", "1.5"},
                                         PasteCase{"SecondMinusRefused", "-1", "-2", "-1"},
                                         PasteCase{"PointIntoEmptyRefused", "", ".5", ""},
                                         PasteCase{"LettersRefused", "7", "7a", "7"}),
                         CaseName());

} // namespace
