#include "config/WuProtocolServersDialog.h"

#include "config/UploadAccountDialog.h"
#include "config/UploadStatusLine.h"
#include "settings/MainIni.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "upload/UploadTargets.h"
#include "upload/WuProtocolSections.h"
#include "widgets/DialogBoxes.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

WuProtocolServersDialog::WuProtocolServersDialog(const QString& settingsPath, const PasswordVault& vault,
                                                 MessageBoxes& boxes, const InterfaceTexts& texts, QWidget* parent)
    : UploadDialog(parent)
    , m_vault(vault)
    , m_file(settingsPath, vault)
    , m_boxes(boxes)
    , m_texts(texts)
{
    setWindowTitle(texts.Text(TextId::WuProtocolServersTitle));
    BuildControls();
    Fill();
}

void WuProtocolServersDialog::BuildControls()
{
    auto* grid = new QGridLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("servers"));
    m_list->setMinimumWidth(360);
    grid->addWidget(m_list, 0, 0);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, int text, void (WuProtocolServersDialog::*act)()) {
        auto* pushButton = new QPushButton(m_texts.Text(text), this);
        pushButton->setObjectName(QLatin1StringView(name));
        connect(pushButton, &QPushButton::clicked, this, act);
        buttons->addWidget(pushButton);
    };
    button("add", TextId::WuProtocolAdd, &WuProtocolServersDialog::Add);
    button("edit", TextId::WuProtocolEdit, &WuProtocolServersDialog::Edit);
    button("remove", TextId::WuProtocolRemove, &WuProtocolServersDialog::Remove);
    buttons->addStretch();
    auto* close = new QPushButton(m_texts.Text(TextId::WuProtocolClose), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &WuProtocolServersDialog::reject);
    buttons->addWidget(close);
    grid->addLayout(buttons, 0, 1);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WuProtocolServersDialog::Edit);

    m_status = new UploadStatusLine(this);
    grid->addWidget(m_status, 1, 0, 1, 2);
}

void WuProtocolServersDialog::Fill()
{
    m_servers.clear();
    m_list->clear();
    for (const UploadTargetDescription& service : UploadTargetDescriptions(m_file.Path())) {
        if (!WuProtocolSections::AccountOf(service.section))
            continue;
        const QString section(service.section);
        QString name = m_file.Read(section, MainIni::kNameKey);
        if (name.isEmpty())
            name = service.name;
        m_list->addItem(name + QStringLiteral(" \u2014 ") + m_file.Read(section, MainIni::kUrlKey));
        m_servers.push_back(service);
    }
}

void WuProtocolServersDialog::reject()
{
    // Each change is saved as it is made: however the list is closed, the
    // uploads are told when there was one.
    if (m_changed.empty())
        UploadDialog::reject();
    else
        accept();
}

void WuProtocolServersDialog::ShowUploadStatus(const QString& text)
{
    m_status->Show(text);
}

std::vector<UploadTarget> WuProtocolServersDialog::SavedTargets(std::vector<UploadTarget> shown) const
{
    for (UploadTarget target : m_changed) {
        if (std::ranges::find(shown, target) == shown.end())
            shown.push_back(target);
    }
    return shown;
}

std::optional<UploadTargetDescription> WuProtocolServersDialog::Chosen() const
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_servers.size()))
        return std::nullopt;
    return m_servers[static_cast<std::size_t>(row)];
}

bool WuProtocolServersDialog::EditAccount(const UploadTargetDescription& server)
{
    UploadAccountDialog dialog(server, m_file.Path(), m_vault, m_boxes, m_texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_changed.push_back(server.target);
    return true;
}

void WuProtocolServersDialog::Add()
{
    const int account = WuProtocolSections::NextAccount(m_file.Path());
    if (!EditAccount(DescriptionOf(WuProtocolTarget(account))))
        return;
    WuProtocolSections::NoteGiven(m_file.Path(), account);
    Fill();
    m_list->setCurrentRow(m_list->count() - 1);
}

void WuProtocolServersDialog::Edit()
{
    const std::optional<UploadTargetDescription> server = Chosen();
    if (server && EditAccount(*server))
        Fill();
}

void WuProtocolServersDialog::Remove()
{
    const std::optional<UploadTargetDescription> server = Chosen();
    if (!server)
        return;
    const QString name = m_list->currentItem()->text();
    if (!DialogBoxes::Confirm(m_boxes, m_texts.Text(TextId::WuProtocolRemoveQuestion).arg(name)))
        return;
    if (!m_file.RemoveSection(QString(server->section)))
        return;
    m_changed.push_back(server->target);
    Fill();
}
