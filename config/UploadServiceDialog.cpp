#include "config/UploadServiceDialog.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"
#include "config/DialogControls.h"
#include "config/PasswordPrompt.h"
#include "config/UploadStatusLine.h"
#include "settings/MainIni.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {
}

UploadServiceDialog::UploadServiceDialog(UploadServiceForm service, const QString& settingsPath,
                                         const PasswordVault& vault, MessageBoxes& boxes, const InterfaceTexts& texts,
                                         QWidget* parent)
    : UploadDialog(parent)
    , m_service(std::move(service))
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
{
    setWindowTitle(m_service.section);
    BuildControls();
    ShowAccount();
}

void UploadServiceDialog::BuildControls()
{
    m_server = MakeControl<QLineEdit>(this, 1238);
    m_server->setReadOnly(true);
    m_stationId = MakeControl<QLineEdit>(this, 1239);
    m_password = MakeControl<QLineEdit>(this, 1240);
    m_password->setEchoMode(QLineEdit::Password);
    m_autoUpload = MakeControl<QCheckBox>(this, 1237, m_texts.Text(TextId::AutoUpload));

    auto* grid = new QGridLayout(this);
    auto addRow = [grid](QWidget* label, QWidget* field) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(MakeControl<QLabel>(this, m_service.serverLabelId, m_texts.Text(TextId::Server) + u':'), m_server);
    addRow(MakeControl<QLabel>(this, m_service.idLabelId, QStringLiteral("ID:")), m_stationId);
    addRow(MakeControl<QLabel>(this, m_service.passwordLabelId, m_service.passwordLabel), m_password);
    if (m_service.stationNumberLabelId != 0) {
        m_stationNumber = MakeControl<QLineEdit>(this, 1241);
        addRow(MakeControl<QLabel>(this, m_service.stationNumberLabelId, QStringLiteral("StationNum:")),
               m_stationNumber);
    }
    grid->addWidget(m_autoUpload, grid->rowCount(), 1);
    grid->setColumnMinimumWidth(1, 220);
    m_status = new UploadStatusLine(this);
    grid->addWidget(m_status, grid->rowCount(), 0, 1, 2);

    auto* buttons
        = MakeSaveButtons(this, m_texts.Text(TextId::Save), m_texts.Text(TextId::Cancel), &UploadServiceDialog::Save);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
}

void UploadServiceDialog::ShowUploadStatus(const QString& text)
{
    m_status->Show(text);
}

void UploadServiceDialog::ShowAccount()
{
    const QString& section = m_service.section;
    m_server->setText(m_service.host);
    m_serverPort = m_file.Read(section, MainIni::kServerPortKey);
    m_stationId->setText(m_file.Read(section, MainIni::kStationIdKey));
    PasswordPrompt::Show(*m_password, m_file.ReadPassword(section), m_boxes, m_texts);
    if (m_stationNumber != nullptr)
        m_stationNumber->setText(m_file.Read(section, MainIni::kNumKey));
    m_autoUpload->setChecked(m_file.ReadFlag(section, MainIni::kAutosendKey));
}

void UploadServiceDialog::Save()
{
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    const QString& section = m_service.section;
    m_file.Write(section, MainIni::kServerKey, m_server->text());
    m_file.Write(section, MainIni::kServerPortKey, m_serverPort);
    if (m_stationNumber != nullptr)
        m_file.Write(section, MainIni::kNumKey, m_stationNumber->text());
    m_file.Write(section, MainIni::kStationIdKey, m_stationId->text());
    const bool passwordKept = m_file.WritePassword(section, m_password->text());
    m_file.WriteFlag(section, MainIni::kAutosendKey, m_autoUpload->isChecked());
    if (!passwordKept) { // the dialog stays open for the password
        PasswordPrompt::AskAgainUnprotected(*m_password, m_boxes, m_texts);
        return;
    }
    accept();
}
