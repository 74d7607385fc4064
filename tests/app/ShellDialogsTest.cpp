#include "app/CAboutDlg.h"
#include "texts/InterfaceTexts.h"
#include "app/Language.h"
#include "settings/PrivateProfile.h"
#include "resources/ControlId.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ShellDialog : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_texts.Load(QStringLiteral("English"))); }

    void Store(const QString& section, const QString& key, const QString& value) const
    {
        ASSERT_TRUE(PrivateProfile::WriteString(m_settings, section, key, value));
    }
    QString Stored(const QString& section, const QString& key) const
    {
        return PrivateProfile::ReadString(m_settings, section, key);
    }

    QTemporaryDir m_dir;
    QString m_settings = m_dir.filePath(QStringLiteral("Main.ini"));
    InterfaceTexts m_texts;
};

TEST_F(ShellDialog, LanguagePreselectsOnlyTheExactName)
{
    const QString language = QStringLiteral("Language");
    const auto selectedWith = [&](const char* stored) {
        Store(language, language, QString::fromLatin1(stored));
        const Language dialog(m_settings, m_texts);
        return FindControl<QComboBox>(&dialog, Language::kLanguageList)->currentIndex();
    };
    EXPECT_EQ(selectedWith("Svenska"), 8);
    EXPECT_EQ(selectedWith("svenska"), -1);
    // Listed in their own names, stored under the names Main.ini knows.
    const Language dialog(m_settings, m_texts);
    const auto* list = FindControl<QComboBox>(&dialog, Language::kLanguageList);
    EXPECT_EQ(list->itemText(0), QStringLiteral("中文"));
    EXPECT_EQ(list->itemText(5), QStringLiteral("Français"));
    EXPECT_EQ(list->itemText(9), QStringLiteral("Español"));
}

TEST_F(ShellDialog, LanguageSavesTheChoiceAndClosesWithOkEvenWithoutOne)
{
    const QString language = QStringLiteral("Language");
    Store(language, language, QStringLiteral("nonsense"));
    Language unchosen(m_settings, m_texts);
    EXPECT_EQ(FindControl<QLabel>(&unchosen, Language::kLanguageLabel)->text(), QStringLiteral("Language:"));
    FindControl<QPushButton>(&unchosen, Language::kOk)->click();
    EXPECT_EQ(unchosen.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(language, language), QStringLiteral("nonsense"));

    Language chosen(m_settings, m_texts);
    FindControl<QComboBox>(&chosen, Language::kLanguageList)->setCurrentIndex(7);
    FindControl<QPushButton>(&chosen, Language::kOk)->click();
    EXPECT_EQ(chosen.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(language, language), QStringLiteral("Polish"));

    Language cancelled(m_settings, m_texts);
    FindControl<QComboBox>(&cancelled, Language::kLanguageList)->setCurrentIndex(0);
    FindControl<QPushButton>(&cancelled, Language::kCancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(Stored(language, language), QStringLiteral("Polish"));
}

TEST(AboutLink, OnlyWebAddressesAreOpened)
{
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"https://www.skyrill.example/", true},
        {"http://skyrill.example/help?page=1", true},
        {"HTTPS://skyrill.example", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://skyrill.example/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAboutDlg::IsOpenableLink(QUrl(QString::fromLatin1(c.link), QUrl::StrictMode)), c.opens) << c.link;
}

TEST_F(ShellDialog, AboutShowsTheSettingsAndOpensTheLinkOnlyWhenClickedInside)
{
    Store(QStringLiteral("About"), QStringLiteral("Web"), QStringLiteral("https://www.skyrill.example/"));
    Store(QStringLiteral("Copyright"), QStringLiteral("Copyright"), QStringLiteral("(C) Skyrill"));
    QList<QUrl> opened;
    CAboutDlg about(m_settings, m_texts, nullptr, [&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Skyrill"));
    EXPECT_EQ(FindControl<QLabel>(&about, CAboutDlg::kCopyright)->text(), QStringLiteral("(C) Skyrill"));
    auto* link = FindControl<QLabel>(&about, CAboutDlg::kLink);
    EXPECT_EQ(link->text(), QStringLiteral("https://www.skyrill.example/"));

    QTest::mouseClick(&about, Qt::LeftButton, {}, link->geometry().topLeft() - QPoint(0, 2));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(&about, Qt::LeftButton, {}, link->geometry().center());
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.skyrill.example/"))});
}

TEST_F(ShellDialog, AboutNeverOpensALocalProgram)
{
    Store(QStringLiteral("About"), QStringLiteral("Web"), QStringLiteral("file:///usr/bin/xterm"));
    int opened = 0;
    CAboutDlg about(m_settings, m_texts, nullptr, [&](const QUrl&) { return ++opened > 0; });
    about.show();
    QTest::mouseClick(&about, Qt::LeftButton, {}, FindControl<QLabel>(&about, CAboutDlg::kLink)->geometry().center());
    EXPECT_EQ(opened, 0);
}

} // namespace
