#include "settings/PasswordVault.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr QFileDevice::Permissions kOthers
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class Vault : public testing::Test {
protected:
    QString KeyPath(const QString& name = QStringLiteral("keys/upload.key")) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(Vault, ProtectedPasswordReadsBackAndHidesItsText)
{
    const PasswordVault vault(KeyPath());
    const QString password = QStringLiteral("s3cret ünïcode €");
    const std::optional<QString> stored = vault.Protect(password);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(QStringLiteral("enc1:")));
    EXPECT_FALSE(stored->contains(QStringLiteral("s3cret")));
    EXPECT_EQ(vault.Reveal(*stored), password);
    // A fresh nonce every time: equal passwords do not give equal values.
    EXPECT_NE(vault.Protect(password), stored);
    EXPECT_EQ(vault.Reveal(*vault.Protect(QString())), QString());
}

TEST_F(Vault, KeyFileIsMadeOnFirstUseForTheUserOnly)
{
    const PasswordVault vault(KeyPath());
    EXPECT_FALSE(QFile::exists(KeyPath()));
    ASSERT_TRUE(vault.Protect(QStringLiteral("x")));
    const QFileInfo key(KeyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    EXPECT_TRUE(key.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(key.permissions() & kOthers, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(key.absolutePath()).permissions() & kOthers, QFileDevice::Permissions());
}

TEST_F(Vault, PlainValueFromAnOlderFileReadsAsItIs)
{
    const PasswordVault vault(KeyPath());
    EXPECT_EQ(vault.Reveal(QStringLiteral("hunter2")), QStringLiteral("hunter2"));
    EXPECT_EQ(vault.Reveal(QString()), QString());
    // Reading never makes a key.
    EXPECT_FALSE(QFile::exists(KeyPath()));
}

TEST_F(Vault, ValueThatCannotBeOpenedGivesNothing)
{
    const PasswordVault vault(KeyPath());
    const QString stored = *vault.Protect(QStringLiteral("password"));

    const PasswordVault otherUser(KeyPath(QStringLiteral("other.key")));
    ASSERT_TRUE(otherUser.Protect(QStringLiteral("make the other key")));
    EXPECT_FALSE(otherUser.Reveal(stored));

    QString damaged = stored;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(vault.Reveal(damaged));
    EXPECT_FALSE(vault.Reveal(QStringLiteral("enc1:")));
    EXPECT_FALSE(vault.Reveal(QStringLiteral("enc1:not*base64")));

    const PasswordVault lostKey(KeyPath(QStringLiteral("missing.key")));
    EXPECT_FALSE(lostKey.Reveal(stored));
}

} // namespace
