#include "app/shell/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr auto kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOpen = kUserOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

// Only root can give a folder away; other users skip what needs it.
bool GiveToAnotherUser(const QString& path)
{
#ifdef Q_OS_UNIX
    constexpr uid_t kNobody = 65534;
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

class LockFolder : public testing::Test {
protected:
    QString Runtime() const { return m_root.filePath(QStringLiteral("runtime")); }
    QString Fallback() const { return m_root.filePath(QStringLiteral("data/SkyrillWiFi/run")); }

    void MakeFolder(const QString& path, QFile::Permissions permissions) const
    {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
    }

    QTemporaryDir m_root;
};

TEST_F(LockFolder, TheRuntimeFolderIsTakenWhenItIsTheUsersAlone)
{
    MakeFolder(Runtime(), kUserOnly);
    EXPECT_EQ(SingleInstanceLock::ChooseDirectory(Runtime(), Fallback()), Runtime());
    EXPECT_FALSE(QFileInfo::exists(Fallback()));
}

TEST_F(LockFolder, AnUnfitRuntimeFolderGivesWayToAFolderMadeForTheUserAlone)
{
    const struct {
        const char* name;
        bool runtimeNamed;
        std::optional<QFile::Permissions> runtimeMade; // nullopt: not there
    } cases[] = {
        {"no runtime folder named", false, std::nullopt},
        {"runtime folder missing", true, std::nullopt},
        {"runtime folder open to others", true, kOpen},
    };
    for (const auto& c : cases) {
        QDir(m_root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_root.path()));
        if (c.runtimeMade)
            MakeFolder(Runtime(), *c.runtimeMade);
        EXPECT_EQ(SingleInstanceLock::ChooseDirectory(c.runtimeNamed ? Runtime() : QString(), Fallback()), Fallback())
            << c.name;
        EXPECT_EQ(QFile::permissions(Fallback()) & kOpen, kUserOnly) << c.name;
    }
}

TEST_F(LockFolder, AFallbackFolderOpenToOthersIsNarrowed)
{
    MakeFolder(Fallback(), kOpen);
    EXPECT_EQ(SingleInstanceLock::ChooseDirectory(QString(), Fallback()), Fallback());
    EXPECT_EQ(QFile::permissions(Fallback()) & kOpen, kUserOnly);
}

TEST_F(LockFolder, AFolderOfAnotherUserIsNeverTaken)
{
    MakeFolder(Runtime(), kUserOnly);
    if (!GiveToAnotherUser(Runtime()))
        GTEST_SKIP() << "needs a folder of another user";
    EXPECT_EQ(SingleInstanceLock::ChooseDirectory(Runtime(), Fallback()), Fallback());

    ASSERT_TRUE(GiveToAnotherUser(Fallback()));
    EXPECT_EQ(SingleInstanceLock::ChooseDirectory(Runtime(), Fallback()), QString());
}

} // namespace
