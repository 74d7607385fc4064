#include "settings/DataDirectory.h"
#include "texts/InterfaceLanguage.h"
#include "app/LanguageSelection.h"
#include "settings/PrivateProfile.h"
#include "app/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

constexpr auto kGroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::WriteOther | QFile::ExeOther;

class DataFolder : public testing::Test {
protected:
    QString Folder() const { return m_root.filePath(QStringLiteral("station/SkyrillWiFi")); }
    QString Settings() const { return DataDirectory::SettingsPath(Folder()); }

    QTemporaryDir m_root;
};

TEST_F(DataFolder, FirstStartCreatesAUserOnlyFolderWithTheShippedSettings)
{
    ASSERT_TRUE(DataDirectory::Prepare(Folder()));
    EXPECT_FALSE(QFile::permissions(Folder()) & kGroupOrOther);
    ASSERT_TRUE(QFile::exists(Settings()));
    EXPECT_FALSE(QFile::permissions(Settings()) & kGroupOrOther);
    EXPECT_FALSE(PrivateProfile::ReadString(Settings(), QStringLiteral("About"), QStringLiteral("Web")).isEmpty());
    EXPECT_FALSE(
        PrivateProfile::ReadString(Settings(), QStringLiteral("Copyright"), QStringLiteral("Copyright")).isEmpty());
    EXPECT_TRUE(PrivateProfile::ReadString(Settings(), QStringLiteral("Language"), QStringLiteral("Language")).isEmpty());
}

TEST_F(DataFolder, AnExistingSettingsFileIsKeptAndMadeWritable)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    ASSERT_TRUE(PrivateProfile::WriteString(Settings(), QStringLiteral("DEV"), QStringLiteral("DEV"),
                                            QStringLiteral("Garden")));
    ASSERT_TRUE(QFile::setPermissions(Settings(), QFile::ReadOwner | QFile::ReadUser));

    ASSERT_TRUE(DataDirectory::Prepare(Folder()));
    EXPECT_EQ(PrivateProfile::ReadString(Settings(), QStringLiteral("DEV"), QStringLiteral("DEV")),
              QStringLiteral("Garden"));
    EXPECT_TRUE(PrivateProfile::WriteString(Settings(), QStringLiteral("Check"), QStringLiteral("Check"),
                                            QStringLiteral("0")));
}

struct LanguageCase {
    const char* stored; // nullptr: no value yet
    const char* chosenInDialog; // nullptr: the dialog is cancelled or not shown
    bool dialogShown;
    int identifier;
    const char* storedAfter;

    friend void PrintTo(const LanguageCase& c, std::ostream* out)
    {
        *out << (c.stored != nullptr ? c.stored : "(none)") << " -> " << c.storedAfter;
    }
};

class LanguageAtStart : public testing::TestWithParam<LanguageCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageAtStart,
    testing::Values(LanguageCase{nullptr, "Deutsch", true, 1031, "Deutsch"},
                    LanguageCase{nullptr, nullptr, true, InterfaceLanguage::kEnglish, "English"},
                    LanguageCase{"Polish", nullptr, false, 1045, "Polish"},
                    LanguageCase{"english", nullptr, false, InterfaceLanguage::kDefault, "english"}));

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
