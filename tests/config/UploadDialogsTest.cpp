#include "EnglishTexts.h"
#include "ScriptedBoxes.h"

#include "settings/PrivateProfile.h"
#include "settings/PasswordVault.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "config/UploadAccountDialog.h"
#include "config/UploadInt.h"
#include "config/UploadInt1.h"
#include "config/UploadInt2.h"
#include "config/UploadMenu.h"
#include "config/WuProtocolServersDialog.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadSettingsFile.h"
#include "resources/ControlId.h"
#include "texts/TextId.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class UploadDialogs : public testing::Test {
protected:
    QString Ini() const { return folder.filePath(QStringLiteral("Main.ini")); }

    void Store(const QString& section, const QString& key, const QString& value) const
    {
        ASSERT_TRUE(PrivateProfile::WriteString(Ini(), section, key, value));
    }
    QString Stored(const QString& section, const QString& key) const
    {
        return PrivateProfile::ReadString(Ini(), section, key);
    }
    QString FileText() const
    {
        QFile file(Ini());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    template <typename Control>
    static Control* Find(const QWidget& dialog, int id)
    {
        auto* control = FindControl<Control>(&dialog, id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static QString Text(const QWidget& dialog, int id) { return Find<QLineEdit>(dialog, id)->text(); }

    // As the user picks an item from a website list.
    static void Choose(const QWidget& dialog, int listId, int item)
    {
        auto* list = Find<QComboBox>(dialog, listId);
        list->setCurrentIndex(item);
        Q_EMIT list->activated(item);
    }

    void SaveConfirmed(const QDialog& dialog)
    {
        boxes.Answer(BoxResult::Ok);
        Find<QPushButton>(dialog, 1)->click();
    }

    QTemporaryDir folder;
    PasswordVault vault{folder.filePath(QStringLiteral("key/upload.key"))};
    ScriptedBoxes boxes;
};

TEST_F(UploadDialogs, WithoutUpSectionOpensEmptyInCustomMode)
{
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.CurrentMode(), UploadInt::Mode::Custom);
    EXPECT_TRUE(Find<QComboBox>(dialog, 1305)->isHidden());
    auto* site = Find<QComboBox>(dialog, 1306);
    EXPECT_FALSE(site->isHidden());
    EXPECT_EQ(site->currentText(), QString());
    EXPECT_EQ(site->itemText(1), QStringLiteral("(Custom)"));
    for (const int edit : {1238, 1239, 1240, 1241})
        EXPECT_EQ(Text(dialog, edit), QString()) << edit;
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1238)->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1237)->isChecked());
}

TEST_F(UploadDialogs, CustomEntryChosenFromTheListIsStoredWithItsParentheses)
{
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    Choose(dialog, 1306, 1);
    SaveConfirmed(dialog);
    EXPECT_EQ(Stored(QStringLiteral("Custom"), QStringLiteral("Web")), QStringLiteral("(Custom)"));
    EXPECT_EQ(Stored(QStringLiteral("Up"), QStringLiteral("Type")), QStringLiteral("0"));
}

TEST_F(UploadDialogs, WeatherUndergroundSaveWritesTheFixedValuesInKeyOrder)
{
    Store(QStringLiteral("Up"), QStringLiteral("Type"), QStringLiteral("1"));
    Store(QStringLiteral("Upload"), QStringLiteral("ReadOnly"), QStringLiteral("7"));
    Store(QStringLiteral("Upload"), QStringLiteral("StationID"), QStringLiteral("KXYZ1"));
    Store(QStringLiteral("Upload"), QStringLiteral("Autosend"), QStringLiteral("1"));
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    ASSERT_EQ(dialog.CurrentMode(), UploadInt::Mode::WeatherUnderground);
    for (const int fixed : {1238, 1239, 1222, 1296})
        EXPECT_FALSE(Find<QWidget>(dialog, fixed)->isEnabled()) << fixed;
    EXPECT_EQ(Text(dialog, 1240), QStringLiteral("KXYZ1"));
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1237)->isChecked());

    SaveConfirmed(dialog);
    const QString upload = QStringLiteral("Upload");
    EXPECT_EQ(Stored(upload, QStringLiteral("Web")), QString(DescriptionOf(UploadTarget::WeatherUnderground).website));
    EXPECT_EQ(Stored(upload, QStringLiteral("Server")),
              QString(DescriptionOf(UploadTarget::WeatherUnderground).defaultHost));
    EXPECT_EQ(Stored(upload, QStringLiteral("ServerType")), QStringLiteral("2"));
    EXPECT_EQ(Stored(upload, QStringLiteral("ServerPort")), QStringLiteral("80"));
    EXPECT_EQ(Stored(upload, QStringLiteral("UploadType")), QStringLiteral("1"));
    EXPECT_EQ(Stored(upload, QStringLiteral("ReadOnly")), QStringLiteral("7"));
    EXPECT_EQ(Stored(upload, QStringLiteral("Autosend")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("Up"), QStringLiteral("Type")), QStringLiteral("1"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(UploadDialogs, KeysOfANewSectionAreWrittenInOrder)
{
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    SaveConfirmed(dialog);
    const QString text = FileText();
    qsizetype last = text.indexOf(QStringLiteral("[Custom]"));
    ASSERT_GE(last, 0);
    for (const char* key : {"Web=", "Server=", "ServerType=", "ServerPort=", "UploadType=", "ReadOnly=", "StationID=",
                            "Password=", "Autosend="}) {
        const qsizetype at = text.indexOf(QString::fromLatin1(key), last);
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_GT(text.indexOf(QStringLiteral("[Up]")), last);
}

TEST_F(UploadDialogs, SwitchingWebsitesReloadsEachSectionFromTheFile)
{
    Store(QStringLiteral("Custom"), QStringLiteral("Web"), QStringLiteral("My station"));
    Store(QStringLiteral("Custom"), QStringLiteral("Server"), QStringLiteral("example.org"));
    Store(QStringLiteral("Custom"), QStringLiteral("ServerPort"), QStringLiteral("8080"));
    Store(QStringLiteral("Custom"), QStringLiteral("StationID"), QStringLiteral("custom-id"));
    Store(QStringLiteral("Upload"), QStringLiteral("StationID"), QStringLiteral("wu-id"));
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(Find<QComboBox>(dialog, 1306)->currentText(), QStringLiteral("My station"));
    Find<QLineEdit>(dialog, 1238)->setText(QStringLiteral("typed.example"));

    Choose(dialog, 1306, 0);
    EXPECT_EQ(dialog.CurrentMode(), UploadInt::Mode::WeatherUnderground);
    EXPECT_FALSE(Find<QComboBox>(dialog, 1305)->isHidden());
    EXPECT_TRUE(Find<QComboBox>(dialog, 1306)->isHidden());
    EXPECT_EQ(Text(dialog, 1238), QString(DescriptionOf(UploadTarget::WeatherUnderground).defaultHost));
    EXPECT_EQ(Text(dialog, 1240), QStringLiteral("wu-id"));

    Choose(dialog, 1305, 1);
    EXPECT_EQ(dialog.CurrentMode(), UploadInt::Mode::Custom);
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1238)->isEnabled());
    EXPECT_EQ(Text(dialog, 1238), QStringLiteral("example.org"));
    EXPECT_EQ(Text(dialog, 1239), QStringLiteral("8080"));
    EXPECT_EQ(Text(dialog, 1240), QStringLiteral("custom-id"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1306)->currentText(), QStringLiteral("My station"));
}

TEST_F(UploadDialogs, UnknownStoredTypesReadAsPhpAndCustomize)
{
    Store(QStringLiteral("Custom"), QStringLiteral("ServerType"), QStringLiteral("7"));
    Store(QStringLiteral("Custom"), QStringLiteral("UploadType"), QString());
    const UploadInt custom(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(Find<QComboBox>(custom, 1222)->currentText(), QStringLiteral("php"));
    EXPECT_EQ(Find<QComboBox>(custom, 1296)->currentText(), QStringLiteral("Customize"));

    Store(QStringLiteral("Custom"), QStringLiteral("ServerType"), QStringLiteral("1"));
    Store(QStringLiteral("Custom"), QStringLiteral("UploadType"), QStringLiteral("0"));
    const UploadInt stored(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(Find<QComboBox>(stored, 1222)->currentText(), QStringLiteral("jsp"));
    EXPECT_EQ(Find<QComboBox>(stored, 1296)->currentText(), QStringLiteral("Default"));
}

TEST_F(UploadDialogs, CancelledSaveWritesNothing)
{
    const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
    Find<QLineEdit>(dialog, 1238)->setText(QStringLiteral("example.org"));
    boxes.Answer(BoxResult::Cancel);
    Find<QPushButton>(dialog, 1)->click();
    EXPECT_FALSE(QFile::exists(Ini()));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(UploadDialogs, PlainPasswordIsShownAndStoredProtected)
{
    Store(QStringLiteral("Custom"), QStringLiteral("Password"), QStringLiteral("old-plain-pw"));
    {
        const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
        auto* password = Find<QLineEdit>(dialog, 1241);
        EXPECT_EQ(password->text(), QStringLiteral("old-plain-pw"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        SaveConfirmed(dialog);
    }
    EXPECT_FALSE(FileText().contains(QStringLiteral("old-plain-pw")));
    EXPECT_TRUE(PasswordVault::IsProtected(Stored(QStringLiteral("Custom"), QStringLiteral("Password"))));

    const UploadInt reopened(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(Text(reopened, 1241), QStringLiteral("old-plain-pw"));
}

TEST_F(UploadDialogs, WeatherBugKeepsItsPortAndStationNumber)
{
    const QString section = QStringLiteral("weatherbug");
    Store(section, QStringLiteral("ServerPort"), QStringLiteral("9000"));
    Store(section, QStringLiteral("Num"), QStringLiteral("42"));
    Store(section, QStringLiteral("StationID"), QStringLiteral("bug-id"));
    const UploadInt1 dialog(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("weatherbug"));
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1238)->isReadOnly());
    EXPECT_EQ(Text(dialog, 1238), QString(DescriptionOf(UploadTarget::WeatherBug).defaultHost));
    EXPECT_EQ(Text(dialog, 1239), QStringLiteral("bug-id"));
    EXPECT_EQ(Text(dialog, 1241), QStringLiteral("42"));
    Find<QLineEdit>(dialog, 1240)->setText(QStringLiteral("bug-password"));
    Find<QCheckBox>(dialog, 1237)->setChecked(true);
    SaveConfirmed(dialog);

    EXPECT_EQ(Stored(section, QStringLiteral("Server")), QString(DescriptionOf(UploadTarget::WeatherBug).defaultHost));
    EXPECT_EQ(Stored(section, QStringLiteral("ServerPort")), QStringLiteral("9000"));
    EXPECT_EQ(Stored(section, QStringLiteral("Num")), QStringLiteral("42"));
    EXPECT_EQ(Stored(section, QStringLiteral("Autosend")), QStringLiteral("1"));
    EXPECT_FALSE(FileText().contains(QStringLiteral("bug-password")));
    EXPECT_EQ(vault.Reveal(Stored(section, QStringLiteral("Password"))), QStringLiteral("bug-password"));
}

TEST_F(UploadDialogs, WeathercloudKeyIsMaskedAndProtected)
{
    const UploadInt2 dialog(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("weathercloud"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1240)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1241), nullptr);
    Find<QLineEdit>(dialog, 1240)->setText(QStringLiteral("cloud-key"));
    SaveConfirmed(dialog);

    const QString text = FileText();
    EXPECT_FALSE(text.contains(QStringLiteral("cloud-key")));
    EXPECT_FALSE(text.contains(QStringLiteral("Num=")));
    EXPECT_LT(text.indexOf(QStringLiteral("ServerPort=")), text.indexOf(QStringLiteral("StationID=")));
    const UploadInt2 reopened(Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(Text(reopened, 1240), QStringLiteral("cloud-key"));
}

// The two kinds of upload dialog, each with the section it keeps and its password box.
struct AccountDialog {
    const char* section;
    int passwordId;
    std::function<std::unique_ptr<QDialog>(const QString&, const PasswordVault&, MessageBoxes&)> open;
};

const AccountDialog kAccountDialogs[] = {
    {"Custom", 1241,
     [](const QString& ini, const PasswordVault& vault, MessageBoxes& boxes) -> std::unique_ptr<QDialog> {
         return std::make_unique<UploadInt>(ini, vault, boxes, EnglishTexts());
     }},
    {"weathercloud", 1240,
     [](const QString& ini, const PasswordVault& vault, MessageBoxes& boxes) -> std::unique_ptr<QDialog> {
         return std::make_unique<UploadInt2>(ini, vault, boxes, EnglishTexts());
     }},
};

TEST_F(UploadDialogs, APasswordThatCannotBeProtectedIsReportedAndAskedForAgain)
{
    QFile inTheWay(folder.filePath(QStringLiteral("blocked"))); // where the key file's folder would be
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    const PasswordVault noKey(folder.filePath(QStringLiteral("blocked/upload.key")));
    for (const AccountDialog& kind : kAccountDialogs) {
        const auto dialog = kind.open(Ini(), noKey, boxes);
        Find<QLineEdit>(*dialog, kind.passwordId)->setText(QStringLiteral("secret"));
        SaveConfirmed(*dialog);

        EXPECT_EQ(
            boxes.TakeTexts(),
            (QStringList{QStringLiteral("Do you want to save?"), EnglishTexts().Text(TextId::PasswordNotProtected)}))
            << kind.section;
        EXPECT_EQ(Text(*dialog, kind.passwordId), QString()) << kind.section;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << kind.section;
        EXPECT_EQ(Stored(QString::fromLatin1(kind.section), QStringLiteral("Password")), QString()) << kind.section;
    }
    EXPECT_FALSE(FileText().contains(QStringLiteral("secret")));
}

TEST_F(UploadDialogs, APasswordWhoseKeyIsLostIsReportedAndAskedForAgain)
{
    for (const AccountDialog& kind : kAccountDialogs)
        Store(QString::fromLatin1(kind.section), QStringLiteral("Password"),
              vault.Protect(QStringLiteral("secret")).value_or(QString()));
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("key/upload.key"))));
    for (const AccountDialog& kind : kAccountDialogs) {
        const auto dialog = kind.open(Ini(), vault, boxes);
        EXPECT_EQ(boxes.TakeTexts(), QStringList{EnglishTexts().Text(TextId::PasswordNotReadable)}) << kind.section;
        EXPECT_EQ(Text(*dialog, kind.passwordId), QString()) << kind.section;
    }
}

TEST(UploadPasswords, PlainPasswordsOfAnOlderFileAreProtectedWithoutASave)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    const PasswordVault vault(folder.filePath(QStringLiteral("upload.key")));
    const QStringList sections{"Upload", "Custom", "weatherbug", "weathercloud", "PostgreSQL", "MQTT"};
    for (const QString& section : sections)
        ASSERT_TRUE(PrivateProfile::WriteString(ini, section, QStringLiteral("Password"), section + "-plain"));
    ASSERT_TRUE(PrivateProfile::WriteString(ini, QStringLiteral("DEV"), QStringLiteral("Password"), "not-a-pw"));

    UploadSettingsFile(ini, vault).ProtectPlainPasswords();
    for (const QString& section : sections) {
        const QString stored = PrivateProfile::ReadString(ini, section, QStringLiteral("Password"));
        EXPECT_TRUE(PasswordVault::IsProtected(stored)) << section.toStdString();
        EXPECT_EQ(vault.Reveal(stored), section + "-plain");
    }
    EXPECT_EQ(PrivateProfile::ReadString(ini, QStringLiteral("DEV"), QStringLiteral("Password")), "not-a-pw");
}

// The list's servers, and the custom server's old keys once its section is the one read.
TEST(UploadPasswords, PlainPasswordsOfTheListedServersAndOfTheOldKeysAreProtected)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    const PasswordVault vault(folder.filePath(QStringLiteral("upload.key")));
    ASSERT_TRUE(PrivateProfile::WriteString(ini, QStringLiteral("Custom"), QStringLiteral("Section"),
                                            QStringLiteral("WUProtocol2")));
    const QStringList sections{"Custom", "WUProtocol2", "WUProtocol17"};
    for (const QString& section : sections)
        ASSERT_TRUE(PrivateProfile::WriteString(ini, section, QStringLiteral("Password"), section + "-plain"));

    EXPECT_TRUE(UploadSettingsFile(ini, vault).ProtectPlainPasswords());
    for (const QString& section : sections)
        EXPECT_EQ(vault.Reveal(PrivateProfile::ReadString(ini, section, QStringLiteral("Password"))),
                  section + "-plain")
            << section.toStdString();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("-plain"));
}

} // namespace

namespace {

// A service without a dialog of its own, as a later one is registered.
constexpr UploadSettingsField kExampleFields[] = {
    {QLatin1StringView("StationID"), QLatin1StringView("Station ID"), true, false},
    {QLatin1StringView("Key"), QLatin1StringView("API key"), true, true},
};
const UploadTargetDescription kExampleService{.target = static_cast<UploadTarget>(90),
                                              .key = QLatin1StringView("example"),
                                              .name = QLatin1StringView("Example network"),
                                              .section = QLatin1StringView("Example"),
                                              .defaultHost = {},
                                              .website = {},
                                              .fields = kExampleFields,
                                              .timings = {}};

} // namespace

TEST_F(UploadDialogs, AnAccountDialogIsBuiltFromTheServicesFieldsAndKeepsItsSecretsProtected)
{
    Store(QStringLiteral("Example"), QStringLiteral("StationID"), QStringLiteral("EX-1"));
    const UploadAccountDialog dialog(kExampleService, Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Example network"));
    auto* id = dialog.findChild<QLineEdit*>(QStringLiteral("StationID"));
    auto* key = dialog.findChild<QLineEdit*>(QStringLiteral("Key"));
    ASSERT_NE(id, nullptr);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(id->text(), QStringLiteral("EX-1"));
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    key->setText(QStringLiteral("example-secret"));
    Find<QCheckBox>(dialog, 1237)->setChecked(true);
    SaveConfirmed(dialog);

    EXPECT_FALSE(FileText().contains(QStringLiteral("example-secret")));
    EXPECT_EQ(vault.Reveal(Stored(QStringLiteral("Example"), QStringLiteral("Key"))), QStringLiteral("example-secret"));
    EXPECT_EQ(Stored(QStringLiteral("Example"), QStringLiteral("Autosend")), QStringLiteral("1"));
    const UploadAccountDialog reopened(kExampleService, Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(reopened.findChild<QLineEdit*>(QStringLiteral("Key"))->text(), QStringLiteral("example-secret"));
}

TEST_F(UploadDialogs, TheUploadMenuHasOneItemForEveryRegisteredService)
{
    std::vector<UploadTarget> covered;
    std::vector<int> commands;
    for (const UploadMenuEntry& entry : UploadMenuEntries()) {
        ASSERT_FALSE(entry.targets.empty());
        EXPECT_EQ(entry.name, QString(DescriptionOf(entry.targets.front()).name));
        covered.insert(covered.end(), entry.targets.begin(), entry.targets.end());
        commands.push_back(entry.commandId);
        EXPECT_NE(MakeUploadDialog(entry, Ini(), vault, boxes, EnglishTexts(), nullptr), nullptr);
    }
    std::ranges::sort(covered);
    std::vector<UploadTarget> registered = AllUploadTargets();
    std::ranges::sort(registered);
    EXPECT_EQ(covered, registered);
    std::ranges::sort(commands);
    EXPECT_EQ(std::ranges::adjacent_find(commands), commands.end());
}

// A registered service's account dialog: its own names for ID and key,
// labelled by the interface texts, and Autosend only as the Auto Upload box.
TEST_F(UploadDialogs, ARegisteredServicesDialogLabelsItsFieldsAndHasOneAutoUploadBox)
{
    const UploadAccountDialog dialog(DescriptionOf(UploadTarget::MetOfficeWow), Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Autosend")), nullptr);
    ASSERT_NE(dialog.findChild<QLineEdit*>(QStringLiteral("SiteID")), nullptr);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Key"))->echoMode(), QLineEdit::Password);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Site ID:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Backlog (hours):"))) << labels.join(u'|').toStdString();
    Find<QCheckBox>(dialog, 1237)->setChecked(true);
    SaveConfirmed(dialog);
    EXPECT_EQ(Stored(QStringLiteral("WOW"), QStringLiteral("Autosend")), QStringLiteral("1"));
}

TEST_F(UploadDialogs, TheSharedArchivesDialogSwitchesItOnWithEnabledAndKeepsItsPasswordProtected)
{
    const UploadAccountDialog dialog(SharedArchiveDescription(), Ini(), vault, boxes, EnglishTexts());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Enabled")), nullptr);
    auto* connection = dialog.findChild<QLineEdit*>(QStringLiteral("Connection"));
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("Password"));
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    connection->setText(QStringLiteral("host=archive.lan dbname=weather user=club sslmode=verify-full"));
    password->setText(QStringLiteral("archive-secret"));
    Find<QCheckBox>(dialog, 1237)->setChecked(true);
    SaveConfirmed(dialog);

    EXPECT_EQ(Stored(QStringLiteral("PostgreSQL"), QStringLiteral("Enabled")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("PostgreSQL"), QStringLiteral("Autosend")), QString());
    EXPECT_EQ(Stored(QStringLiteral("PostgreSQL"), QStringLiteral("Connection")),
              QStringLiteral("host=archive.lan dbname=weather user=club sslmode=verify-full"));
    EXPECT_FALSE(FileText().contains(QStringLiteral("archive-secret")));
    EXPECT_EQ(vault.Reveal(Stored(QStringLiteral("PostgreSQL"), QStringLiteral("Password"))),
              QStringLiteral("archive-secret"));
}

// Saving the custom server writes it in its WU-protocol section too, beside
// the old keys, and saving again rewrites that same section: the uploads
// then read one account for it, under the custom server's number.
TEST_F(UploadDialogs, SavingTheCustomServerWritesItsWuProtocolSectionBesideTheOldKeys)
{
    Store(QStringLiteral("Custom"), QStringLiteral("Server"), QStringLiteral("example.org"));
    Store(QStringLiteral("Custom"), QStringLiteral("ServerPort"), QStringLiteral("8080"));
    Store(QStringLiteral("Custom"), QStringLiteral("ServerType"), QStringLiteral("1"));
    Store(QStringLiteral("Custom"), QStringLiteral("ReadOnly"), QStringLiteral("7"));
    Store(QStringLiteral("Up"), QStringLiteral("LastWUProtocol"), QStringLiteral("2")); // 1 and 2 were given before
    for (const char* id : {"CUST1", "CUST2"}) {
        const UploadInt dialog(Ini(), vault, boxes, EnglishTexts());
        ASSERT_EQ(dialog.CurrentMode(), UploadInt::Mode::Custom);
        Find<QComboBox>(dialog, 1306)->setEditText(QStringLiteral("My station"));
        Find<QLineEdit>(dialog, 1240)->setText(QLatin1String(id));
        Find<QLineEdit>(dialog, 1241)->setText(QStringLiteral("custom-secret"));
        Find<QCheckBox>(dialog, 1237)->setChecked(true);
        SaveConfirmed(dialog);
    }

    EXPECT_EQ(Stored(QStringLiteral("Custom"), QStringLiteral("Server")), QStringLiteral("example.org"));
    EXPECT_EQ(Stored(QStringLiteral("Custom"), QStringLiteral("StationID")), QStringLiteral("CUST2"));
    EXPECT_EQ(Stored(QStringLiteral("Custom"), QStringLiteral("ReadOnly")), QStringLiteral("7"));
    EXPECT_EQ(Stored(QStringLiteral("Custom"), QStringLiteral("Section")), QStringLiteral("WUProtocol3"));
    const QString section = QStringLiteral("WUProtocol3");
    EXPECT_EQ(Stored(section, QStringLiteral("Name")), QStringLiteral("My station"));
    EXPECT_EQ(Stored(section, QStringLiteral("URL")),
              QStringLiteral("http://example.org:8080/weatherstation/updateweatherstation.jsp"));
    EXPECT_EQ(Stored(section, QStringLiteral("StationID")), QStringLiteral("CUST2"));
    EXPECT_EQ(Stored(section, QStringLiteral("Autosend")), QStringLiteral("1"));
    EXPECT_EQ(vault.Reveal(Stored(section, QStringLiteral("Password"))), QStringLiteral("custom-secret"));
    EXPECT_FALSE(FileText().contains(QStringLiteral("custom-secret")));
    EXPECT_FALSE(FileText().contains(QStringLiteral("[WUProtocol4]")));

    const std::vector<UploadAccount> accounts
        = ReadUploadAccounts(Ini(), [this](const QString& stored) { return vault.Reveal(stored); });
    std::vector<UploadTarget> sentTo;
    for (const UploadAccount& account : accounts) {
        if (account.autosend)
            sentTo.push_back(account.target);
    }
    ASSERT_EQ(sentTo, std::vector<UploadTarget>{UploadTarget::CustomServer});
    const UploadAccount& custom = *std::ranges::find(accounts, UploadTarget::CustomServer, &UploadAccount::target);
    EXPECT_EQ(custom.endpoint.toString(), Stored(section, QStringLiteral("URL")));
    EXPECT_EQ(custom.password, QStringLiteral("custom-secret"));
}

// The list of WU-protocol servers: Add opens the account dialog for a number
// never given, Remove takes a section out, and a later Add does not take the
// removed number. Cancelling an Add writes nothing.
TEST_F(UploadDialogs, TheServerListAddsAndRemovesSectionsAndNeverReusesANumber)
{
    Store(QStringLiteral("WUProtocol4"), QStringLiteral("Name"), QStringLiteral("Home bridge"));
    Store(QStringLiteral("WUProtocol4"), QStringLiteral("URL"), QStringLiteral("http://192.168.1.5:8080/wu.php"));
    WuProtocolServersDialog dialog(Ini(), vault, boxes, EnglishTexts());
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("servers"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Home bridge"))) << list->item(0)->text().toStdString();
    const auto click = [&](const char* button) { dialog.findChild<QPushButton*>(QLatin1String(button))->click(); };
    const auto whenAccountDialogOpens = [&](std::function<void(UploadAccountDialog&)> answer) {
        QTimer::singleShot(0, [answer = std::move(answer)] {
            auto* account = qobject_cast<UploadAccountDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(account, nullptr);
            answer(*account);
        });
    };

    whenAccountDialogOpens([&](UploadAccountDialog& account) {
        EXPECT_EQ(account.windowTitle(), QStringLiteral("WU-protocol server 5"));
        account.findChild<QLineEdit*>(QStringLiteral("URL"))->setText(QStringLiteral("https://mirror.example/wx"));
        account.findChild<QLineEdit*>(QStringLiteral("StationID"))->setText(QStringLiteral("MIRROR"));
        account.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("mirror-secret"));
        SaveConfirmed(account);
    });
    click("add");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(Stored(QStringLiteral("WUProtocol5"), QStringLiteral("URL")),
              QStringLiteral("https://mirror.example/wx"));
    EXPECT_EQ(vault.Reveal(Stored(QStringLiteral("WUProtocol5"), QStringLiteral("Password"))),
              QStringLiteral("mirror-secret"));
    EXPECT_EQ(dialog.SavedTargets({WuProtocolTarget(4)}),
              (std::vector<UploadTarget>{WuProtocolTarget(4), WuProtocolTarget(5)}));

    list->setCurrentRow(1);
    boxes.Answer(BoxResult::Ok);
    click("remove");
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(FileText().contains(QStringLiteral("WUProtocol5]")));
    EXPECT_FALSE(FileText().contains(QStringLiteral("mirror.example")));

    whenAccountDialogOpens([](UploadAccountDialog& account) {
        EXPECT_EQ(account.windowTitle(), QStringLiteral("WU-protocol server 6"));
        account.reject();
    });
    click("add");
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(FileText().contains(QStringLiteral("[WUProtocol6]")));
    EXPECT_EQ(Stored(QStringLiteral("Up"), QStringLiteral("LastWUProtocol")), QStringLiteral("5"));
}
