#include "config/UploadFieldsDialog.h"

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

// The interface text of each setting's label, by the label the registry gives it.
constexpr std::array<std::pair<const char*, int>, 14> kLabelTexts{{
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
}};

QString LabelText(const InterfaceTexts& texts, const UploadSettingsField& field)
{
    for (const auto& [label, text] : kLabelTexts) {
        if (field.label == QLatin1StringView(label))
            return texts.Text(text) + u':';
    }
    return field.label + u':';
}

} // namespace

UploadFieldsDialog::UploadFieldsDialog(const UploadTargetDescription& service, const QString& settingsPath,
                                       const PasswordVault& vault, MessageBoxes& boxes, const InterfaceTexts& texts,
                                       QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
{
    setWindowTitle(m_service.name);
    auto* grid = new QGridLayout(this);
    int id = kFirstFieldId;
    for (const UploadSettingsField& field : m_service.fields) {
        const int row = grid->rowCount();
        if (field.key == MainIni::kAutosendKey) {
            m_autoUpload = MakeControl<QCheckBox>(this, id++, m_texts.Text(TextId::AutoUpload));
            m_autoUpload->setChecked(m_file.ReadFlag(m_service.section, field.key));
            m_edits.push_back(nullptr);
            continue;
        }
        auto* edit = MakeControl<QLineEdit>(this, id++);
        if (field.secret) {
            edit->setEchoMode(QLineEdit::Password);
            PasswordPrompt::Show(*edit, m_file.ReadSecret(m_service.section, field.key), m_boxes, m_texts);
        } else {
            edit->setText(m_file.Read(m_service.section, field.key));
        }
        grid->addWidget(new QLabel(LabelText(m_texts, field), this), row, 0);
        grid->addWidget(edit, row, 1);
        m_edits.push_back(edit);
    }
    if (m_autoUpload != nullptr)
        grid->addWidget(m_autoUpload, grid->rowCount(), 1);
    grid->setColumnMinimumWidth(1, 260);
    m_status = new UploadStatusLine(this);
    grid->addWidget(m_status, grid->rowCount(), 0, 1, 2);

    auto* save = MakeControl<QPushButton>(this, kSaveButtonId, m_texts.Text(TextId::Save));
    auto* cancel = MakeControl<QPushButton>(this, kCloseButtonId, m_texts.Text(TextId::Cancel));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &UploadFieldsDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &UploadFieldsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
}

void UploadFieldsDialog::ShowUploadStatus(const QString& text)
{
    m_status->Show(text);
}

void UploadFieldsDialog::Save()
{
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    QLineEdit* unprotected = nullptr;
    for (std::size_t index = 0; index < m_edits.size(); ++index) {
        const UploadSettingsField& field = m_service.fields[index];
        if (m_edits[index] == nullptr) {
            m_file.WriteFlag(m_service.section, field.key, m_autoUpload->isChecked());
        } else if (!field.secret) {
            m_file.Write(m_service.section, field.key, m_edits[index]->text().trimmed());
        } else if (!m_file.WriteSecret(m_service.section, field.key, m_edits[index]->text())) {
            unprotected = m_edits[index];
        }
    }
    if (unprotected != nullptr) { // the dialog stays open for the secret
        PasswordPrompt::AskAgainUnprotected(*unprotected, m_boxes, m_texts);
        return;
    }
    accept();
}
