#include "app/LocalIP.h"

#include "link/StationLink.h"
#include "resources/ControlId.h"

#include <QComboBox>
#include <QHostAddress>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

LocalIP::LocalIP(StationLink& link, QWidget* parent, const AdapterSource& adapters)
    : QDialog(parent)
    , m_link(link)
    , m_list(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Local IP"));
    SetControlId(m_list, kAddressList);
    m_link.Directory().SetAdapterTable(adapters());
    m_list->addItems(m_link.Directory().AdapterAddresses());
    m_list->setCurrentIndex(OfferedFirst(m_link.Directory().AdapterAddresses(), m_link.Directory().BindAddress()));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &LocalIP::OnOk);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Local IP:"), this));
    row->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

int LocalIP::OfferedFirst(const QStringList& addresses, const QString& usedBefore)
{
    if (const auto index = addresses.indexOf(usedBefore); !usedBefore.isEmpty() && index >= 0)
        return static_cast<int>(index);
    // Consoles are never found from loopback.
    const auto outward = std::find_if(addresses.cbegin(), addresses.cend(),
                                      [](const QString& address) { return !QHostAddress(address).isLoopback(); });
    if (outward != addresses.cend())
        return static_cast<int>(outward - addresses.cbegin());
    return addresses.isEmpty() ? -1 : 0;
}

int LocalIP::exec()
{
    if (m_list->count() == 0) {
        OnOk(); // nothing to choose: start-up goes on without discovery
        return result();
    }
    return QDialog::exec();
}

bool LocalIP::ChooseAddress(StationLink& link, const QString& address, const AdapterSource& adapters)
{
    return link.Directory().ChooseAdapterOfAddress(adapters(), address);
}

void LocalIP::OnOk()
{
    m_link.Directory().ChooseAdapter(m_list->currentText(), m_list->currentIndex());
    accept();
}
