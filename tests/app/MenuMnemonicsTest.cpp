#include "app/shell/MenuMnemonics.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList Marked(const QStringList& texts)
{
    MenuMnemonics mnemonics;
    QStringList marked;
    for (const QString& text : texts)
        marked.append(mnemonics.Marked(text));
    return marked;
}

TEST(MenuMnemonics, EachEntryTakesTheFirstLetterNoEarlierOneTook)
{
    EXPECT_EQ(Marked({QStringLiteral("System"), QStringLiteral("Record"), QStringLiteral("Help")}),
              (QStringList{QStringLiteral("&System"), QStringLiteral("&Record"), QStringLiteral("&Help")}));
    EXPECT_EQ(Marked({QStringLiteral("Setting"), QStringLiteral("select"), QStringLiteral("Max/Min Day"),
                      QStringLiteral("Max/Min")}),
              (QStringList{QStringLiteral("&Setting"), QStringLiteral("s&elect"), QStringLiteral("&Max/Min Day"),
                           QStringLiteral("M&ax/Min")}));
}

TEST(MenuMnemonics, AMarkGivenStaysAndAnAmpersandPairIsNoMark)
{
    EXPECT_EQ(Marked({QStringLiteral("About Skyrill(&A)..."), QStringLiteral("Alarm")}),
              (QStringList{QStringLiteral("About Skyrill(&A)..."), QStringLiteral("A&larm")}));
    EXPECT_EQ(Marked({QStringLiteral("&&Rain"), QStringLiteral("R")}),
              (QStringList{QStringLiteral("&&&Rain"), QStringLiteral("R")}));
    EXPECT_EQ(Marked({QStringLiteral("--")}), QStringList{QStringLiteral("--")});
}

} // namespace
