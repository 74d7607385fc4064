#include "config/MqttDialog.h"

#include "config/PasswordPrompt.h"
#include "config/UploadStatusLine.h"
#include "settings/MainIni.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

namespace {

const QString kSection = QString(MainIni::kMqttSection);
constexpr int kDefaultPort = 1883;

} // namespace

MqttDialog::MqttDialog(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                       const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
{
    setWindowTitle(QStringLiteral("MQTT"));
    BuildControls();
    ShowSettings();
}

void MqttDialog::BuildControls()
{
    const InterfaceTexts& t = m_texts;
    m_enabled = new QCheckBox(t.Text(TextId::MqttEnabled), this);
    m_host = new QLineEdit(this);
    m_port = new QSpinBox(this);
    m_port->setRange(1, 65535);
    m_tls = new QCheckBox(t.Text(TextId::MqttTls), this);
    m_caFile = new QLineEdit(this);
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_baseTopic = new QLineEdit(this);
    m_baseTopic->setPlaceholderText(QStringLiteral("skyrill/..."));
    m_discovery = new QCheckBox(t.Text(TextId::MqttDiscovery), this);
    m_discoveryPrefix = new QLineEdit(this);
    m_discoveryPrefix->setPlaceholderText(QStringLiteral("homeassistant"));
    m_retain = new QCheckBox(t.Text(TextId::MqttRetain), this);
    m_qos = new QComboBox(this);
    m_qos->addItems({QStringLiteral("0"), QStringLiteral("1")});

    auto* form = new QFormLayout(this);
    form->addRow(m_enabled);
    form->addRow(t.Text(TextId::MqttBroker) + u':', m_host);
    form->addRow(t.Text(TextId::MqttPort) + u':', m_port);
    form->addRow(m_tls);
    form->addRow(t.Text(TextId::MqttCaFile) + u':', m_caFile);
    form->addRow(t.Text(TextId::MqttUser) + u':', m_user);
    form->addRow(t.Text(TextId::Password) + u':', m_password);
    form->addRow(t.Text(TextId::MqttBaseTopic) + u':', m_baseTopic);
    form->addRow(m_discovery);
    form->addRow(t.Text(TextId::MqttDiscoveryPrefix) + u':', m_discoveryPrefix);
    form->addRow(m_retain);
    form->addRow(t.Text(TextId::MqttQos) + u':', m_qos);
    m_status = new UploadStatusLine(this);
    form->addRow(m_status);

    auto* save = new QPushButton(t.Text(TextId::Save), this);
    // Named for tests and accessibility tools, as the settings keys are.
    for (auto [control, name] : {std::pair<QWidget*, QLatin1StringView>{m_enabled, MainIni::kMqttEnabledKey},
                                 {m_host, MainIni::kMqttHostKey},
                                 {m_port, MainIni::kMqttPortKey},
                                 {m_user, MainIni::kMqttUserKey},
                                 {m_password, MainIni::kMqttPasswordKey},
                                 {m_baseTopic, MainIni::kMqttBaseTopicKey},
                                 {m_qos, MainIni::kMqttQosKey},
                                 {save, QLatin1StringView("Save")}})
        control->setObjectName(QString(name));
    auto* cancel = new QPushButton(t.Text(TextId::Cancel), this);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &MqttDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &MqttDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

void MqttDialog::ShowStatus(const QString& text)
{
    m_status->Show(text);
}

void MqttDialog::ShowSettings()
{
    m_enabled->setChecked(m_file.ReadFlag(kSection, MainIni::kMqttEnabledKey));
    m_host->setText(m_file.Read(kSection, MainIni::kMqttHostKey));
    bool portRead = false;
    const int port = m_file.Read(kSection, MainIni::kMqttPortKey).toInt(&portRead);
    m_port->setValue(portRead && port > 0 ? port : kDefaultPort);
    m_tls->setChecked(m_file.ReadFlag(kSection, MainIni::kMqttTlsKey));
    m_caFile->setText(m_file.Read(kSection, MainIni::kMqttCaFileKey));
    m_user->setText(m_file.Read(kSection, MainIni::kMqttUserKey));
    PasswordPrompt::Show(*m_password, m_file.ReadPassword(kSection), m_boxes, m_texts);
    m_baseTopic->setText(m_file.Read(kSection, MainIni::kMqttBaseTopicKey));
    // Discovery is on unless the file says 0.
    m_discovery->setChecked(m_file.Read(kSection, MainIni::kMqttDiscoveryKey) != QLatin1String("0"));
    m_discoveryPrefix->setText(m_file.Read(kSection, MainIni::kMqttDiscoveryPrefixKey));
    m_retain->setChecked(m_file.ReadFlag(kSection, MainIni::kMqttRetainKey));
    m_qos->setCurrentIndex(m_file.Read(kSection, MainIni::kMqttQosKey) == QLatin1String("1") ? 1 : 0);
}

void MqttDialog::Save()
{
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    m_file.WriteFlag(kSection, MainIni::kMqttEnabledKey, m_enabled->isChecked());
    m_file.Write(kSection, MainIni::kMqttHostKey, m_host->text().trimmed());
    m_file.Write(kSection, MainIni::kMqttPortKey, QString::number(m_port->value()));
    m_file.WriteFlag(kSection, MainIni::kMqttTlsKey, m_tls->isChecked());
    m_file.Write(kSection, MainIni::kMqttCaFileKey, m_caFile->text().trimmed());
    m_file.Write(kSection, MainIni::kMqttUserKey, m_user->text().trimmed());
    m_file.Write(kSection, MainIni::kMqttBaseTopicKey, m_baseTopic->text().trimmed());
    m_file.WriteFlag(kSection, MainIni::kMqttDiscoveryKey, m_discovery->isChecked());
    m_file.Write(kSection, MainIni::kMqttDiscoveryPrefixKey, m_discoveryPrefix->text().trimmed());
    m_file.WriteFlag(kSection, MainIni::kMqttRetainKey, m_retain->isChecked());
    m_file.Write(kSection, MainIni::kMqttQosKey, QString::number(m_qos->currentIndex()));
    const bool passwordKept = m_file.WritePassword(kSection, m_password->text());
    Q_EMIT Saved();
    if (!passwordKept) { // the dialog stays open for the password
        PasswordPrompt::AskAgainUnprotected(*m_password, m_boxes, m_texts);
        return;
    }
    accept();
}
