#include "app/LocalIP.h"

#include "link/StationLink.h"
#include "resources/ControlId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LocalIP::LocalIP(StationLink& link, QWidget* parent, const AdapterSource& adapters)
    : QDialog(parent), m_link(link), m_list(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Local IP"));
    SetControlId(m_list, kAddressList);
    m_link.Directory().SetAdapterTable(adapters());
    m_list->addItems(m_link.Directory().AdapterAddresses());
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);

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
    const AdapterTable table = adapters();
    const auto index = table.AdapterAddresses.indexOf(address);
    if (index < 0)
        return false;
    link.Directory().SetAdapterTable(table);
    link.Directory().ChooseAdapter(address, static_cast<int>(index));
    return true;
}

void LocalIP::OnOk()
{
    m_link.Directory().ChooseAdapter(m_list->currentText(), m_list->currentIndex());
    accept();
}
