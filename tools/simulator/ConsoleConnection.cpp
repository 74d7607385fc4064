#include "tools/simulator/ConsoleConnection.h"

#include "tools/simulator/ConsoleCommands.h"
#include "tools/simulator/SharedConsole.h"
#include "tools/simulator/TunnelFrame.h"
#include "tools/simulator/TunnelRequest.h"

#include <QTcpSocket>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

// The thread waits rather than a timer, whose millisecond steps would add
// their own lateness to a round trip asked for; it sleeps up to a moment
// before and spins the rest, as a sleep may overshoot by the scheduler's slack.
void WaitUntil(std::chrono::steady_clock::time_point due)
{
    constexpr auto kSpin = std::chrono::microseconds(200);
    std::this_thread::sleep_until(due - kSpin);
    while (std::chrono::steady_clock::now() < due) {
    }
}

} // namespace

ConsoleConnection::ConsoleConnection(QTcpSocket* socket, SharedConsole& console, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_console(console)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConsoleConnection::ReadRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_awake.setInterval(0);
    connect(&m_awake, &QTimer::timeout, this, &ConsoleConnection::CheckAwake);
}

void ConsoleConnection::ReadRequests()
{
    // A request has come in once the socket tells so; reading and taking it
    // apart is the console's own work, inside the round trip.
    const auto received = std::chrono::steady_clock::now();
    m_awake.stop();
    const QByteArray bytes = m_socket->readAll();
    m_assembler.Append(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    while (auto frame = m_assembler.NextFrame())
        Handle(*frame, received);
}

void ConsoleConnection::Handle(const std::vector<std::uint8_t>& frame, std::chrono::steady_clock::time_point received)
{
    const auto request = TunnelRequest::Parse(frame);
    if (!request) {
        m_console.CountIgnoredFrame();
        return;
    }
    m_console.CountExchange(request->command);
    const auto fault = m_console.NextFault(request->command);
    if (fault && fault->kind == Fault::Kind::Silence)
        return;
    if (fault && fault->kind == Fault::Kind::CloseConnection) {
        m_outgoing.clear();
        m_socket->disconnectFromHost();
        return;
    }

    const bool forget = fault && fault->kind == Fault::Kind::ForgetWrite;
    auto inner = m_console.WithState([&](ConsoleState& state) {
        ConsoleState forgotten;
        if (forget)
            forgotten = state; // the answer comes from a copy that is then dropped
        return ConsoleCommands::Answer(*request, forget ? forgotten : state, QTime::currentTime());
    });
    if (!inner)
        return;
    if (fault)
        fault->DisturbInner(*inner);
    auto answer = TunnelFrame::WrapInner(*inner);
    if (!fault) {
        Queue({answer}, {});
        return;
    }
    fault->DisturbFrame(answer);
    const auto pieces = fault->Cut(answer);
    if (fault->kind == Fault::Kind::Late) {
        // Made before the deadline, the answer leaves at it; then the
        // thread stays awake for a while, so that the next request is seen
        // as it arrives: waking from an idle wait takes tens of microseconds
        // on a busy or virtual machine, which no console adds to its round trip.
        WaitUntil(received + fault->pause);
        Queue(pieces, {});
        StayAwake(std::chrono::steady_clock::now() + fault->pause);
        return;
    }
    Queue(pieces, fault->pause);
}

// A zero timer keeps the event loop polling instead of sleeping, until a
// request comes or the time is up.
void ConsoleConnection::StayAwake(std::chrono::steady_clock::time_point until)
{
    m_awakeUntil = until;
    m_awake.start();
}

void ConsoleConnection::CheckAwake()
{
    if (std::chrono::steady_clock::now() >= m_awakeUntil)
        m_awake.stop();
}

void ConsoleConnection::Queue(const std::vector<std::vector<std::uint8_t>>& pieces, std::chrono::milliseconds pause)
{
    bool first = true;
    for (const auto& piece : pieces) {
        m_outgoing.push_back({piece, first ? std::chrono::milliseconds{} : pause});
        first = false;
    }
    if (!m_sending) {
        m_sending = true;
        SendNextPiece();
    }
}

void ConsoleConnection::SendNextPiece()
{
    if (m_outgoing.empty()) {
        m_sending = false;
        return;
    }
    const Piece piece = std::move(m_outgoing.front());
    m_outgoing.pop_front();
    m_socket->write(reinterpret_cast<const char*>(piece.bytes.data()), static_cast<qint64>(piece.bytes.size()));
    m_socket->flush();
    if (m_outgoing.empty()) {
        m_sending = false;
        return;
    }
    QTimer::singleShot(m_outgoing.front().pauseBefore, this, &ConsoleConnection::SendNextPiece);
}
