#include "config/UploadInt.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"
#include "config/DialogControls.h"
#include "config/PasswordPrompt.h"
#include "config/UploadStatusLine.h"
#include "settings/MainIni.h"
#include "upload/CustomServerTarget.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/WuProtocolSections.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kUpSection = MainIni::kUpSection;
const QString kWeatherUndergroundSection = DescriptionOf(UploadTarget::WeatherUnderground).section;
const QString kCustomSection = DescriptionOf(UploadTarget::CustomServer).section;
// Stored for the service as the plain protocol's port; the upload itself goes over TLS.
const QString kWeatherUndergroundPort = QStringLiteral("80");

constexpr int kPhp = 2;
constexpr int kCustomize = 1;
constexpr int kCustomSiteItem = 1;

// "0" asp, "1" jsp; anything else reads as php.
int ServerTypeIndex(const QString& stored)
{
    if (stored == QLatin1String("0"))
        return 0;
    return stored == QLatin1String("1") ? 1 : kPhp;
}

} // namespace

UploadInt::UploadInt(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                     const InterfaceTexts& texts, QWidget* parent)
    : UploadDialog(parent)
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
{
    setWindowTitle(texts.Text(TextId::Upload));
    BuildControls();
    if (m_file.ReadFlag(kUpSection, MainIni::kTypeKey))
        ShowWeatherUnderground();
    else
        ShowCustom(Opening::First);
}

void UploadInt::BuildControls()
{
    const InterfaceTexts& t = m_texts;
    auto label = [this, &t](int id, int text) { return MakeControl<QLabel>(this, id, t.Text(text) + u':'); };

    QString customSite = m_file.Read(kCustomSection, MainIni::kWebKey);
    if (customSite.isEmpty())
        customSite = u'(' + t.Text(TextId::Custom) + u')';
    const QStringList sites = {QString(DescriptionOf(UploadTarget::WeatherUnderground).website), customSite};
    m_siteList = MakeList(this, 1305, sites);
    m_siteEditable = MakeList(this, 1306, sites);
    m_siteEditable->setEditable(true);
    m_siteEditable->setInsertPolicy(QComboBox::NoInsert);
    connect(m_siteList, &QComboBox::activated, this, &UploadInt::WebsiteChosen);
    connect(m_siteEditable, &QComboBox::activated, this, &UploadInt::WebsiteChosen);

    m_server = MakeControl<QLineEdit>(this, 1238);
    m_serverType = MakeList(this, 1222, {QStringLiteral("asp"), QStringLiteral("jsp"), QStringLiteral("php")});
    m_port = MakeControl<QLineEdit>(this, 1239);
    // A TCP port, 1 to 65535.
    AcceptOnly(m_port,
               QStringLiteral("[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5]"));
    m_uploadType = MakeList(this, 1296, {t.Text(TextId::DefaultUpload), t.Text(TextId::CustomizedUpload)});
    m_stationId = MakeControl<QLineEdit>(this, 1240);
    m_password = MakeControl<QLineEdit>(this, 1241);
    m_password->setEchoMode(QLineEdit::Password);
    m_autoUpload = MakeControl<QCheckBox>(this, 1237, t.Text(TextId::AutoUpload));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(1298, TextId::Website), 0, 0);
    // The two website lists share one place; the mode decides which is shown.
    grid->addWidget(m_siteList, 0, 1);
    grid->addWidget(m_siteEditable, 0, 1);
    grid->addWidget(label(1299, TextId::Server), 1, 0);
    grid->addWidget(m_server, 1, 1);
    grid->addWidget(label(1300, TextId::UploadServiceType), 2, 0);
    grid->addWidget(m_serverType, 2, 1);
    grid->addWidget(label(1301, TextId::UploadPort), 3, 0);
    grid->addWidget(m_port, 3, 1);
    grid->addWidget(label(1302, TextId::UploadType), 4, 0);
    grid->addWidget(m_uploadType, 4, 1);
    grid->addWidget(MakeControl<QLabel>(this, 1303, QStringLiteral("ID:")), 5, 0);
    grid->addWidget(m_stationId, 5, 1);
    grid->addWidget(MakeControl<QLabel>(this, 1304, t.Text(TextId::Password) + u':'), 6, 0);
    grid->addWidget(m_password, 6, 1);
    grid->addWidget(m_autoUpload, 7, 1);
    grid->setColumnMinimumWidth(1, 220);
    m_status = new UploadStatusLine(this);
    grid->addWidget(m_status, 8, 0, 1, 2);

    auto* buttons = MakeSaveButtons(this, t.Text(TextId::Save), t.Text(TextId::Cancel), &UploadInt::Save);
    grid->addLayout(buttons, 9, 0, 1, 2);
}

void UploadInt::ShowUploadStatus(const QString& text)
{
    m_status->Show(text);
}

void UploadInt::ShowWeatherUnderground()
{
    m_mode = Mode::WeatherUnderground;
    m_siteList->setCurrentIndex(0);
    m_siteList->show();
    m_siteEditable->hide();
    // The service fixes its server, port and upload form.
    m_serverType->setCurrentIndex(kPhp);
    m_uploadType->setCurrentIndex(kCustomize);
    m_server->setText(DescriptionOf(UploadTarget::WeatherUnderground).defaultHost);
    m_port->setText(kWeatherUndergroundPort);
    for (QWidget* fixed : std::initializer_list<QWidget*>{m_server, m_port, m_serverType, m_uploadType})
        fixed->setEnabled(false);
    ShowAccount(kWeatherUndergroundSection, kWeatherUndergroundSection);
}

void UploadInt::ShowCustom(Opening opening)
{
    m_mode = Mode::Custom;
    m_siteEditable->setCurrentIndex(kCustomSiteItem);
    if (opening == Opening::First)
        m_siteEditable->setEditText(m_file.Read(kCustomSection, MainIni::kWebKey));
    m_siteEditable->show();
    m_siteList->hide();
    for (QWidget* free : std::initializer_list<QWidget*>{m_server, m_port, m_serverType, m_uploadType})
        free->setEnabled(true);
    m_serverType->setCurrentIndex(ServerTypeIndex(m_file.Read(kCustomSection, MainIni::kServerTypeKey)));
    // Anything but "0" reads as Customize.
    m_uploadType->setCurrentIndex(
        m_file.Read(kCustomSection, MainIni::kUploadTypeKey) == QLatin1String("0") ? 0 : kCustomize);
    m_port->setText(m_file.Read(kCustomSection, MainIni::kServerPortKey));
    m_server->setText(m_file.Read(kCustomSection, MainIni::kServerKey));
    // Once written in the new form, the account there is the one sent with.
    const std::optional<int> listed = WuProtocolSections::CustomServerAccount(m_file.Path());
    ShowAccount(kCustomSection, listed ? WuProtocolSections::SectionOf(*listed) : kCustomSection);
}

void UploadInt::ShowAccount(const QString& section, const QString& accountSection)
{
    m_readOnly = m_file.Read(section, MainIni::kReadOnlyKey);
    m_stationId->setText(m_file.Read(accountSection, MainIni::kStationIdKey));
    PasswordPrompt::Show(*m_password, m_file.ReadPassword(accountSection), m_boxes, m_texts);
    m_autoUpload->setChecked(m_file.ReadFlag(accountSection, MainIni::kAutosendKey));
}

void UploadInt::WebsiteChosen(int index)
{
    if (index == 0)
        ShowWeatherUnderground();
    else if (index == kCustomSiteItem)
        ShowCustom(Opening::Switch);
}

void UploadInt::Save()
{
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    const bool weatherUnderground = m_mode == Mode::WeatherUnderground;
    const QString& section = weatherUnderground ? kWeatherUndergroundSection : kCustomSection;
    const QString site = weatherUnderground ? m_siteList->currentText() : m_siteEditable->currentText();
    m_file.Write(section, MainIni::kWebKey, site);
    m_file.Write(section, MainIni::kServerKey, m_server->text());
    m_file.Write(section, MainIni::kServerTypeKey, QString::number(m_serverType->currentIndex()));
    m_file.Write(section, MainIni::kServerPortKey, m_port->text());
    m_file.WriteFlag(section, MainIni::kUploadTypeKey, m_uploadType->currentIndex() == kCustomize);
    m_file.Write(section, MainIni::kReadOnlyKey, m_readOnly);
    m_file.Write(section, MainIni::kStationIdKey, m_stationId->text());
    const bool passwordKept = m_file.WritePassword(section, m_password->text());
    m_file.WriteFlag(section, MainIni::kAutosendKey, m_autoUpload->isChecked());
    m_file.WriteFlag(kUpSection, MainIni::kTypeKey, weatherUnderground);
    if (!weatherUnderground)
        WriteCustomServerSection(m_file.Path());
    if (!passwordKept) { // the dialog stays open for the password
        PasswordPrompt::AskAgainUnprotected(*m_password, m_boxes, m_texts);
        return;
    }
    accept();
}
