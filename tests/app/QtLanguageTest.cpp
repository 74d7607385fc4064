#include "app/shell/QtLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

namespace {

TEST(QtLanguage, QtsOwnTextsAndDatesFollowTheInterfaceLanguageUntilItEnds)
{
    const QLocale before;
    {
        QtLanguage language;
        ASSERT_TRUE(language.Apply(1031)); // Deutsch
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        EXPECT_EQ(QLocale().toString(QDate(2026, 3, 1), QStringLiteral("MMMM")), QStringLiteral("März"));
        ASSERT_TRUE(language.Apply(1036)); // French replaces German
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(QLocale(), before);
}

} // namespace
