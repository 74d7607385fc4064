#include "CuttingRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What a link holds for an end that reads slowly before it stops reading
// the other end: the sender then waits, as on a real network.
constexpr qsizetype kMostPending = 256 * 1024;
constexpr std::size_t kReadBytes = 64 * 1024;

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

short Wanted(const QByteArray& toRead, const QByteArray& toWrite)
{
    return static_cast<short>((toRead.size() < kMostPending ? POLLIN : 0) | (toWrite.isEmpty() ? 0 : POLLOUT));
}

} // namespace

CuttingRelay::CuttingRelay(std::uint16_t serverPort) : m_serverPort(serverPort)
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = eventfd(0, EFD_CLOEXEC);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (m_listener < 0 || m_wake < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, SOMAXCONN) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

CuttingRelay::~CuttingRelay()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        eventfd_write(m_wake, 1);
        m_thread.join();
    }
    for (const Link& link : m_links)
        Close(link, false);
    if (m_listener >= 0)
        close(m_listener);
    if (m_wake >= 0)
        close(m_wake);
}

void CuttingRelay::CutAfterClientSent(long long bytes)
{
    std::lock_guard lock(m_mutex);
    m_clientBytesLeft = bytes;
}

void CuttingRelay::CutServersAnswerTo(const QByteArray& text)
{
    std::lock_guard lock(m_mutex);
    m_answerTo = text;
}

void CuttingRelay::Run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        std::vector<pollfd> polls{{m_listener, POLLIN, 0}, {m_wake, POLLIN, 0}};
        for (const Link& link : m_links) {
            polls.push_back({link.client, Wanted(link.toServer, link.toClient), 0});
            polls.push_back({link.server, Wanted(link.toClient, link.toServer), 0});
        }
        if (poll(polls.data(), polls.size(), -1) < 0)
            continue; // a signal
        // From the last, so that a link taken out leaves the others' places as they were.
        for (std::size_t i = m_links.size(); i-- > 0 && !m_cutting;) {
            if (!Serve(m_links[i], polls[2 + 2 * i].revents, polls[3 + 2 * i].revents)) {
                Close(m_links[i], false);
                m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (m_cutting)
            CutEveryLink();
        if (polls[0].revents & POLLIN)
            Accept();
    }
}

void CuttingRelay::Accept()
{
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0)
        return;
    Link link;
    link.client = client;
    link.server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On loopback a connect is answered at once: no need to wait for it apart.
    const sockaddr_in address = Loopback(m_serverPort);
    if (link.server < 0 || connect(link.server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close(link, true); // a server away: the client hears a reset
        return;
    }
    const int nonBlocking = 1;
    ioctl(link.server, FIONBIO, &nonBlocking);
    m_links.push_back(link);
}

bool CuttingRelay::Serve(Link& link, short clientEvents, short serverEvents)
{
    constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
    if ((clientEvents & POLLOUT) && !Flush(link.client, link.toClient))
        return false;
    if ((serverEvents & POLLOUT) && !Flush(link.server, link.toServer))
        return false;
    if ((clientEvents & kReadable) && !Pass(link, true))
        return false;
    return m_cutting || !(serverEvents & kReadable) || Pass(link, false);
}

bool CuttingRelay::Pass(Link& link, bool fromClient)
{
    const int from = fromClient ? link.client : link.server;
    const int to = fromClient ? link.server : link.client;
    QByteArray& pending = fromClient ? link.toServer : link.toClient;
    char buffer[kReadBytes];
    const ssize_t got = recv(from, buffer, sizeof buffer, 0);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0) {
        // The end closed: what it sent before still goes on, as far as it fits.
        Flush(to, pending);
        return false;
    }
    const QByteArray bytes(buffer, static_cast<qsizetype>(got));
    if (fromClient ? ClientSentCut(link, bytes) : link.cutAtAnswer) {
        m_cutting = true;
        return true;
    }
    pending += bytes;
    return Flush(to, pending);
}

bool CuttingRelay::Flush(int socket, QByteArray& pending)
{
    if (pending.isEmpty())
        return true;
    const ssize_t sent = send(socket, pending.constData(), static_cast<std::size_t>(pending.size()), MSG_NOSIGNAL);
    if (sent < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    pending.remove(0, static_cast<qsizetype>(sent));
    return true;
}

bool CuttingRelay::ClientSentCut(Link& link, const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_clientBytesLeft) {
        *m_clientBytesLeft -= bytes.size();
        if (*m_clientBytesLeft <= 0) {
            m_clientBytesLeft.reset();
            return true;
        }
    }
    if (m_answerTo.isEmpty()) {
        link.clientTail.clear();
        return false;
    }
    const QByteArray seen = link.clientTail + bytes;
    link.clientTail = seen.right(m_answerTo.size() - 1);
    if (seen.contains(m_answerTo)) {
        link.cutAtAnswer = true;
        m_answerTo.clear();
    }
    return false;
}

void CuttingRelay::CutEveryLink()
{
    // Counted first: whoever hears the reset finds the cut counted.
    ++m_cuts;
    for (const Link& link : m_links)
        Close(link, true);
    m_links.clear();
    m_cutting = false;
}

void CuttingRelay::Close(const Link& link, bool reset)
{
    // No lingering: the close sends a reset instead of an orderly end.
    const linger abrupt{1, 0};
    for (const int socket : {link.client, link.server}) {
        if (socket < 0)
            continue;
        if (reset)
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        close(socket);
    }
}
