#include "app/Language.h"

#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "texts/TextId.h"
#include "resources/ControlId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Language::Language(const QString& settingsPath, const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_settingsPath(settingsPath)
    , m_list(new QComboBox(this))
{
    setWindowTitle(texts.Text(TextId::Language));

    auto* label = new QLabel(texts.Text(TextId::Language) + QLatin1Char(':'), this);
    SetControlId(label, kLanguageLabel);
    SetControlId(m_list, kLanguageList);
    // Each language in its own name, so that a reader of that language finds it.
    for (const auto& language : InterfaceLanguage::All())
        m_list->addItem(QString::fromUtf8(language.nativeName), QString::fromLatin1(language.mainIniName));
    // Exact match only: a name in other letter case selects nothing.
    m_list->setCurrentIndex(
        m_list->findData(PrivateProfile::ReadString(m_settingsPath, MainIni::kLanguageSection, MainIni::kLanguageKey),
                         Qt::UserRole, Qt::MatchFixedString | Qt::MatchCaseSensitive));

    auto* ok = new QPushButton(texts.Text(TextId::Save), this);
    SetControlId(ok, kOk);
    ok->setDefault(true);
    auto* cancel = new QPushButton(texts.Text(TextId::Exit), this);
    SetControlId(cancel, kCancel);
    connect(ok, &QPushButton::clicked, this, &Language::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void Language::OnOk()
{
    const QString chosen = m_list->currentData().toString();
    if (InterfaceLanguage::IdentifierFromName(chosen) != InterfaceLanguage::kDefault)
        PrivateProfile::WriteString(m_settingsPath, MainIni::kLanguageSection, MainIni::kLanguageKey, chosen);
    accept(); // also without a choice: from the menu this still restarts the program
}
