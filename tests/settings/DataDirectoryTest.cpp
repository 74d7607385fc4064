#include "settings/DataDirectory.h"
#include "settings/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr auto kGroupOrOther
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class DataFolder : public testing::Test {
protected:
    QString Folder() const { return m_root.filePath(QStringLiteral("station/SkyrillWiFi")); }
    QString Settings() const { return DataDirectory::SettingsPath(Folder()); }

    QTemporaryDir m_root;
};

TEST_F(DataFolder, FirstStartCreatesAUserOnlyFolderWithTheShippedSettings)
{
    ASSERT_EQ(DataDirectory::Prepare(Folder()), PrivateFolder::Access::UserOnly);
    EXPECT_FALSE(QFile::permissions(Folder()) & kGroupOrOther);
    ASSERT_TRUE(QFile::exists(Settings()));
    EXPECT_FALSE(QFile::permissions(Settings()) & kGroupOrOther);
    EXPECT_FALSE(PrivateProfile::ReadString(Settings(), QStringLiteral("About"), QStringLiteral("Web")).isEmpty());
    EXPECT_FALSE(
        PrivateProfile::ReadString(Settings(), QStringLiteral("Copyright"), QStringLiteral("Copyright")).isEmpty());
    EXPECT_TRUE(
        PrivateProfile::ReadString(Settings(), QStringLiteral("Language"), QStringLiteral("Language")).isEmpty());
}

TEST_F(DataFolder, AnExistingSettingsFileIsKeptAndMadeWritable)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    ASSERT_TRUE(PrivateProfile::WriteString(Settings(), QStringLiteral("DEV"), QStringLiteral("DEV"),
                                            QStringLiteral("Garden")));
    ASSERT_TRUE(QFile::setPermissions(Settings(), QFile::ReadOwner | QFile::ReadUser));

    ASSERT_EQ(DataDirectory::Prepare(Folder()), PrivateFolder::Access::UserOnly);
    EXPECT_EQ(PrivateProfile::ReadString(Settings(), QStringLiteral("DEV"), QStringLiteral("DEV")),
              QStringLiteral("Garden"));
    EXPECT_TRUE(
        PrivateProfile::WriteString(Settings(), QStringLiteral("Check"), QStringLiteral("Check"), QStringLiteral("0")));
}

TEST_F(DataFolder, AFolderAndSettingsFileOpenToOthersAreNarrowed)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    ASSERT_TRUE(QFile::setPermissions(Folder(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(PrivateProfile::WriteString(Settings(), QStringLiteral("DEV"), QStringLiteral("DEV"),
                                            QStringLiteral("Garden")));
    ASSERT_TRUE(
        QFile::setPermissions(Settings(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(DataDirectory::MakePrivate(Folder()), PrivateFolder::Access::UserOnly);
    EXPECT_FALSE(QFile::permissions(Folder()) & kGroupOrOther);
    EXPECT_FALSE(QFile::permissions(Settings()) & kGroupOrOther);
}

TEST_F(DataFolder, AFolderOfAnotherUserIsReportedNotTaken)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
#ifdef Q_OS_UNIX
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0 || ::chown(QFile::encodeName(Folder()).constData(), kNobody, kNobody) != 0)
#endif
        GTEST_SKIP() << "only root can give a folder away";
    EXPECT_EQ(DataDirectory::Prepare(Folder()), PrivateFolder::Access::OtherOwner);
}

} // namespace
