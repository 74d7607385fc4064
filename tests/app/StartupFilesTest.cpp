#include "texts/InterfaceLanguage.h"
#include "app/shell/LanguageSelection.h"
#include "settings/PrivateProfile.h"
#include "app/shell/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <ostream>

namespace {

struct LanguageCase {
    const char* stored;         // nullptr: no value yet
    const char* chosenInDialog; // nullptr: the dialog is cancelled or not shown
    bool dialogShown;
    int identifier;
    const char* storedAfter;

    friend void PrintTo(const LanguageCase& c, std::ostream* out)
    {
        *out << (c.stored != nullptr ? c.stored : "(none)") << " -> " << c.storedAfter;
    }
};

class LanguageAtStart : public testing::TestWithParam<LanguageCase> { };

TEST_P(LanguageAtStart, AsksOnlyWhenNoLanguageIsStored)
{
    const LanguageCase& c = GetParam();
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Main.ini"));
    const QString section = QStringLiteral("Language");
    if (c.stored != nullptr)
        PrivateProfile::WriteString(settings, section, section, QString::fromLatin1(c.stored));

    bool shown = false;
    const int identifier = SelectInterfaceLanguage(settings, [&] {
        shown = true;
        // What the dialog finds when it opens: the file already names English.
        EXPECT_EQ(PrivateProfile::ReadString(settings, section, section), QStringLiteral("English"));
        if (c.chosenInDialog != nullptr)
            PrivateProfile::WriteString(settings, section, section, QString::fromLatin1(c.chosenInDialog));
    });
    EXPECT_EQ(shown, c.dialogShown);
    EXPECT_EQ(identifier, c.identifier);
    EXPECT_EQ(PrivateProfile::ReadString(settings, section, section), QString::fromLatin1(c.storedAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageAtStart,
                         testing::Values(LanguageCase{nullptr, "Deutsch", true, 1031, "Deutsch"},
                                         LanguageCase{nullptr, nullptr, true, InterfaceLanguage::kEnglish, "English"},
                                         LanguageCase{"Polish", nullptr, false, 1045, "Polish"},
                                         LanguageCase{"english", nullptr, false, InterfaceLanguage::kDefault,
                                                      "english"}));

TEST(SingleInstanceLock, ASecondCopyIsRefusedUntilTheFirstReleasesTheLock)
{
    QTemporaryDir runtime;
    SingleInstanceLock first(runtime.path());
    SingleInstanceLock second(runtime.path());
    ASSERT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    first.Release();
    EXPECT_TRUE(second.TryLock());
}

} // namespace
