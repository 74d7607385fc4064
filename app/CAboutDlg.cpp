#include "app/CAboutDlg.h"

#include "texts/InterfaceTexts.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "texts/TextId.h"
#include "resources/ControlId.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

CAboutDlg::CAboutDlg(const QString& settingsPath, const InterfaceTexts& texts, QWidget* parent, LinkOpener openLink)
    : QDialog(parent)
    , m_linkText(PrivateProfile::ReadString(settingsPath, MainIni::kAboutSection, MainIni::kWebKey))
    , m_url(m_linkText.trimmed(), QUrl::StrictMode)
    , m_link(new QLabel(m_linkText, this))
    , m_openLink(std::move(openLink))
{
    setWindowTitle(texts.Text(TextId::AboutSkyrill));

    auto* icon = new QLabel(this);
    SetControlId(icon, kIcon);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("Skyrill for WiFi 1.0 Ver"), this);
    SetControlId(version, kVersion);
    auto* copyright = new QLabel(
        PrivateProfile::ReadString(settingsPath, MainIni::kCopyrightSection, MainIni::kCopyrightKey), this);
    SetControlId(copyright, kCopyright);

    // Plain text, so that the label itself never turns the address into a live link.
    SetControlId(m_link, kLink);
    m_link->setTextFormat(Qt::PlainText);
    m_link->setAlignment(Qt::AlignCenter);
    QFont underlined = font();
    underlined.setUnderline(true);
    m_link->setFont(underlined);
    QPalette blue = m_link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_link->setPalette(blue);
    if (IsOpenableLink(m_url))
        m_link->setCursor(Qt::PointingHandCursor);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(copyright, 1, 1);
    layout->addWidget(m_link, 2, 0, 1, 2);
    layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignRight);
}

bool CAboutDlg::IsOpenableLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

CAboutDlg::LinkOpener CAboutDlg::DefaultOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_link->geometry().contains(event->position().toPoint(), true)
        && IsOpenableLink(m_url))
        m_openLink(m_url);
    QDialog::mousePressEvent(event);
}
