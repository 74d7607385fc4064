#include "EnglishTexts.h"
#include "ScriptedBoxes.h"

#include "config/MqttDialog.h"
#include "settings/PasswordVault.h"
#include "mqtt/MqttSettings.h"
#include "settings/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

// What the dialog saves is what the publisher reads, the password kept
// protected in the file and opened again by the vault.
TEST(MqttDialogTest, SavesTheSectionWithTheProtectedPassword)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    PasswordVault vault(folder.filePath(QStringLiteral("key/upload.key")));
    ScriptedBoxes boxes;
    {
        MqttDialog dialog(ini, vault, boxes, EnglishTexts(), nullptr);
        const QSignalSpy saved(&dialog, &MqttDialog::Saved);
        dialog.findChild<QCheckBox*>(QStringLiteral("Enabled"))->setChecked(true);
        dialog.findChild<QLineEdit*>(QStringLiteral("Host"))->setText(QStringLiteral(" broker.lan "));
        EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("Port"))->value(), 1883);
        dialog.findChild<QLineEdit*>(QStringLiteral("User"))->setText(QStringLiteral("station"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("s3cret pass"));
        dialog.findChild<QComboBox*>(QStringLiteral("QoS"))->setCurrentIndex(1);
        boxes.Answer(BoxResult::Ok);
        dialog.findChild<QPushButton*>(QStringLiteral("Save"))->click();
        EXPECT_EQ(saved.count(), 1);
    }
    const QString stored = PrivateProfile::ReadString(ini, QStringLiteral("MQTT"), QStringLiteral("Password"));
    EXPECT_TRUE(PasswordVault::IsProtected(stored)) << stored.toStdString();

    const MqttSettings settings
        = ReadMqttSettings(ini, QStringLiteral("Roof"), [&vault](const QString& value) { return vault.Reveal(value); });
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.host, "broker.lan");
    EXPECT_EQ(settings.port, 1883);
    EXPECT_EQ(settings.user, "station");
    EXPECT_EQ(settings.password, "s3cret pass");
    EXPECT_EQ(settings.qos, 1);
    EXPECT_TRUE(settings.discovery);
    EXPECT_EQ(settings.baseTopic, "skyrill/Roof");

    const MqttDialog reopened(ini, vault, boxes, EnglishTexts(), nullptr);
    EXPECT_EQ(reopened.findChild<QLineEdit*>(QStringLiteral("Password"))->text(), "s3cret pass");
}
