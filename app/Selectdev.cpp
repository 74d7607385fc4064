#include "app/Selectdev.h"

#include "link/StationLink.h"
#include "resources/ControlId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Selectdev::Selectdev(StationLink& link, QWidget* parent)
    : QDialog(parent), m_link(link), m_list(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Select Device"));
    SetControlId(m_list, kDeviceList);
    for (const auto& [name, address] : m_link.Directory().Stations()) // ordered by name
        m_list->addItem(name);
    const QString current = m_link.Directory().CurrentName();
    m_list->setCurrentIndex(current.isEmpty() && m_list->count() > 0
                                ? 0
                                : m_list->findText(current, Qt::MatchFixedString | Qt::MatchCaseSensitive));

    SetControlId(m_ok, kOk);
    m_ok->setDefault(true);
    m_ok->setEnabled(m_list->currentIndex() >= 0);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) { m_ok->setEnabled(index >= 0); });
    connect(m_ok, &QPushButton::clicked, this, &Selectdev::OnOk);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Device:"), this));
    row->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
}

void Selectdev::OnOk()
{
    if (m_list->currentIndex() < 0)
        return;
    // The link makes the change under its own lock; an exchange the worker
    // has under way on the old connection fails cleanly.
    m_link.SelectStation(m_list->currentText());
    accept();
}
