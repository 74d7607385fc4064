#include "app/HelpPage.h"

#include "resources/ControlId.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpPage::HelpPage(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Skyrill for WiFi"));
    auto* browser = new QTextBrowser(this);
    SetControlId(browser, kBrowser);
    browser->setSource(QUrl(QStringLiteral("qrc:/help/help.html")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    resize(560, 480);
}
