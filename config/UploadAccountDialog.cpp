#include "config/UploadAccountDialog.h"

#include "config/DialogControls.h"
#include "config/PasswordPrompt.h"
#include "config/UploadStatusLine.h"
#include "settings/MainIni.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "upload/UploadTargetDescription.h"
#include "widgets/DialogBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <utility>

namespace {

// The interface text of each setting's label, by the label the registry
// gives it; a label not listed is shown as the registry writes it.
constexpr std::array<std::pair<const char*, int>, 16> kLabelTexts{{
    {"URL", TextId::UploadUrl},
    {"Station ID", TextId::UploadStationId},
    {"Password", TextId::UploadPassword},
    {"API key", TextId::UploadApiKey},
    {"Station password", TextId::UploadStationPassword},
    {"Key", TextId::UploadKey},
    {"Site ID", TextId::UploadSiteId},
    {"User", TextId::UploadUser},
    {"Passcode", TextId::UploadPasscode},
    {"Server", TextId::Server},
    {"Port", TextId::UploadPort},
    {"Name", TextId::UploadName},
    {"Backlog (hours)", TextId::UploadBacklogHours},
    {"Rapid fire", TextId::UploadRapidFire},
    {"Connection", TextId::ArchiveConnection},
    {"Station", TextId::ArchiveStation},
}};

// The setting the Auto Upload box keeps: Autosend, or Enabled where a
// service is switched on so (the shared archive).
QString SwitchKey(const UploadTargetDescription& service)
{
    for (const UploadSettingsField& field : service.fields) {
        if (field.key == MainIni::kPostgresEnabledKey)
            return QString(field.key);
    }
    return MainIni::kAutosendKey;
}

QString LabelText(const InterfaceTexts& texts, const UploadSettingsField& field)
{
    for (const auto& [label, text] : kLabelTexts) {
        if (field.label == QLatin1StringView(label))
            return texts.Text(text) + u':';
    }
    return QString(field.label) + u':';
}

} // namespace

UploadAccountDialog::UploadAccountDialog(const UploadTargetDescription& service, const QString& settingsPath,
                                         const PasswordVault& vault, MessageBoxes& boxes, const InterfaceTexts& texts,
                                         QWidget* parent)
    : UploadDialog(parent)
    , m_service(service)
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
    , m_switchKey(SwitchKey(service))
{
    setWindowTitle(QString(m_service.name));
    BuildControls();
    ShowAccount();
}

void UploadAccountDialog::BuildControls()
{
    auto* grid = new QGridLayout(this);
    for (const UploadSettingsField& field : m_service.fields) {
        if (QString(field.key) == m_switchKey) { // the Auto Upload box below
            m_fields.push_back(nullptr);
            continue;
        }
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString(field.key));
        if (field.secret)
            edit->setEchoMode(QLineEdit::Password);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(LabelText(m_texts, field), this), row, 0);
        grid->addWidget(edit, row, 1);
        m_fields.push_back(edit);
    }
    m_autoUpload = MakeControl<QCheckBox>(this, 1237, m_texts.Text(TextId::AutoUpload));
    grid->addWidget(m_autoUpload, grid->rowCount(), 1);
    grid->setColumnMinimumWidth(1, 220);
    m_status = new UploadStatusLine(this);
    grid->addWidget(m_status, grid->rowCount(), 0, 1, 2);

    auto* buttons
        = MakeSaveButtons(this, m_texts.Text(TextId::Save), m_texts.Text(TextId::Cancel), &UploadAccountDialog::Save);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
}

void UploadAccountDialog::ShowUploadStatus(const QString& text)
{
    m_status->Show(text);
}

void UploadAccountDialog::ShowAccount()
{
    const QString section(m_service.section);
    for (std::size_t at = 0; at < m_fields.size(); ++at) {
        const UploadSettingsField& field = m_service.fields[at];
        if (m_fields[at] == nullptr)
            continue;
        if (field.secret)
            PasswordPrompt::Show(*m_fields[at], m_file.ReadSecret(section, QString(field.key)), m_boxes, m_texts);
        else
            m_fields[at]->setText(m_file.Read(section, QString(field.key)));
    }
    m_autoUpload->setChecked(m_file.ReadFlag(section, m_switchKey));
}

void UploadAccountDialog::Save()
{
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    const QString section(m_service.section);
    QLineEdit* unprotected = nullptr;
    for (std::size_t at = 0; at < m_fields.size(); ++at) {
        const UploadSettingsField& field = m_service.fields[at];
        if (m_fields[at] == nullptr)
            continue;
        if (!field.secret)
            m_file.Write(section, QString(field.key), m_fields[at]->text());
        else if (!m_file.WriteSecret(section, QString(field.key), m_fields[at]->text()) && unprotected == nullptr)
            unprotected = m_fields[at];
    }
    m_file.WriteFlag(section, m_switchKey, m_autoUpload->isChecked());
    if (unprotected != nullptr) { // the dialog stays open for the secret
        PasswordPrompt::AskAgainUnprotected(*unprotected, m_boxes, m_texts);
        return;
    }
    accept();
}
