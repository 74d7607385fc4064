#include "app/Selectdev.h"

#include "link/StationLink.h"
#include "resources/ControlId.h"
#include "texts/TextId.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

Selectdev::Selectdev(StationLink& link, InterfaceTexts texts, QWidget* parent, std::chrono::milliseconds searchTime)
    : QDialog(parent)
    , m_link(link)
    , m_texts(std::move(texts))
    , m_list(new QComboBox(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_searchAgain(new QPushButton(m_texts.Text(TextId::SearchAgain), this))
    , m_address(new QLineEdit(this))
    , m_port(new QSpinBox(this))
    , m_connect(new QPushButton(m_texts.Text(TextId::ConnectToAddress), this))
    , m_message(new QLabel(this))
    , m_searchEnd(new QTimer(this))
{
    setWindowTitle(m_texts.Text(TextId::SelectDevice));
    SetControlId(m_list, kDeviceList);
    SetControlId(m_ok, kOk);
    SetControlId(m_searchAgain, kSearchAgain);
    SetControlId(m_address, kAddress);
    SetControlId(m_port, kPort);
    SetControlId(m_connect, kConnect);
    SetControlId(m_message, kMessage);

    FillList();
    m_ok->setDefault(true);
    m_ok->setEnabled(m_list->currentIndex() >= 0);
    connect(m_list, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_ok->setEnabled(index >= 0 && !m_probe); });
    connect(m_ok, &QPushButton::clicked, this, &Selectdev::OnOk);
    connect(m_searchAgain, &QPushButton::clicked, this, &Selectdev::OnSearchAgain);
    m_searchEnd->setSingleShot(true);
    m_searchEnd->setInterval(searchTime);
    connect(m_searchEnd, &QTimer::timeout, this, &Selectdev::OnSearchEnded);
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &Selectdev::FillList);
    refresh->start(kListRefresh);

    m_address->setPlaceholderText(QStringLiteral("192.168.1.20"));
    m_port->setRange(1, std::numeric_limits<std::uint16_t>::max());
    m_port->setValue(m_link.Options().consolePort);
    if (const auto given = m_link.Directory().GivenAddress()) {
        m_address->setText(given->host);
        m_port->setValue(given->port);
    }
    // Enter in the address box connects rather than confirming the list.
    connect(m_address, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_connect->setDefault(!text.isEmpty()); });
    connect(m_connect, &QPushButton::clicked, this, &Selectdev::OnConnect);
    m_message->setWordWrap(true);
    m_message->setMinimumHeight(2 * fontMetrics().height());

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(m_texts.Text(TextId::Device) + u':', this), 0, 0);
    grid->addWidget(m_list, 0, 1, 1, 3);
    grid->addWidget(m_searchAgain, 0, 4);
    grid->addWidget(new QLabel(m_texts.Text(TextId::IpAddress) + u':', this), 1, 0);
    grid->addWidget(m_address, 1, 1);
    grid->addWidget(new QLabel(m_texts.Text(TextId::Port) + u':', this), 1, 2);
    grid->addWidget(m_port, 1, 3);
    grid->addWidget(m_connect, 1, 4);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_message);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
}

Selectdev::~Selectdev() = default; // ends a try under way before the controls go

void Selectdev::FillList()
{
    QStringList names;
    for (const auto& [name, address] : m_link.Directory().Stations()) // ordered by name
        names.append(name);
    QStringList listed;
    for (int i = 0; i < m_list->count(); ++i)
        listed.append(m_list->itemText(i));
    if (names == listed && m_list->count() > 0)
        return;

    // The entry the user picked stays picked; at first, the current console.
    const QString picked = m_list->count() > 0 ? m_list->currentText() : m_link.Directory().CurrentName();
    m_list->clear();
    m_list->addItems(names);
    m_list->setCurrentIndex(picked.isEmpty() && m_list->count() > 0
                                ? 0
                                : m_list->findText(picked, Qt::MatchFixedString | Qt::MatchCaseSensitive));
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

void Selectdev::OnSearchAgain()
{
    m_link.Directory().RequestSearch();
    m_message->setText(m_texts.Text(TextId::SearchingForConsoles));
    m_searchEnd->start(); // the message says when the search is over, and how it went
}

void Selectdev::OnSearchEnded()
{
    FillList();
    m_message->setText(m_texts.Text(TextId::SearchEnded).arg(m_list->count()));
}

void Selectdev::OnConnect()
{
    m_searchEnd->stop(); // what the try finds is the news now
    const auto address = ConsoleAddress::Parse(m_address->text(), static_cast<std::uint16_t>(m_port->value()));
    if (!address) {
        m_message->setText(CannotConnectText(m_address->text().trimmed(), m_texts.Text(TextId::NotAnIpv4Address)));
        return;
    }
    m_message->setText(m_texts.Text(TextId::TryingAddress).arg(address->Text()));
    m_probe = std::make_unique<ConsoleProbe>(
        *address, m_link.Options(), [this, target = *address](const ConsoleProbe::Result& result) {
            QMetaObject::invokeMethod(
                this, [this, target, result] { OnTried(target, result); }, Qt::QueuedConnection);
        });
    ShowTrying(true);
}

void Selectdev::OnTried(const ConsoleAddress& address, const ConsoleProbe::Result& result)
{
    m_probe.reset();
    ShowTrying(false);
    if (result.ConsoleAnswered()) {
        m_link.ChooseAddress(address);
        accept();
        return;
    }
    m_message->setText(CannotConnectText(address.Text(), ReasonText(result)));
}

void Selectdev::ShowTrying(bool trying)
{
    // The list too: choosing from it while an address is tried would leave
    // two choices racing.
    for (QWidget* control : std::initializer_list<QWidget*>{m_address, m_port, m_connect, m_list})
        control->setEnabled(!trying);
    m_ok->setEnabled(!trying && m_list->currentIndex() >= 0);
}

QString Selectdev::CannotConnectText(const QString& address, const QString& reason) const
{
    return m_texts.Text(TextId::CannotConnect).arg(address, reason);
}

QString Selectdev::ReasonText(const ConsoleProbe::Result& result) const
{
    using Outcome = ConnectResult::Outcome;
    switch (result.connect.outcome) {
    case Outcome::Connected:
        return m_texts.Text(TextId::NotAConsole); // something listens there, but gave no console's answer
    case Outcome::InvalidAddress: return m_texts.Text(TextId::NotAnIpv4Address);
    case Outcome::Refused: return m_texts.Text(TextId::ConnectionRefused);
    case Outcome::TimedOut: return m_texts.Text(TextId::NoAnswer);
    case Outcome::Unreachable: return m_texts.Text(TextId::HostUnreachable);
    case Outcome::SocketUnavailable:
    case Outcome::Closed:
    case Outcome::OtherError: break;
    }
    return result.connect.Reason(); // rare enough to leave in the system's words
}
