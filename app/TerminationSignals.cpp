#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};
std::array<int, 2> g_noticePair{-1, -1}; // [0] written by the handler, [1] read by the notifier
std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void NoteTermination(int)
{
    const char notice = 1;
    // Only async-signal-safe calls here; a full pair already holds a notice.
    [[maybe_unused]] const auto written = ::write(g_noticePair[0], &notice, sizeof notice);
}
#endif

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_noticePair.data()) != 0)
        return;
    m_notifier = new QSocketNotifier(g_noticePair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnNotice);
    struct sigaction action { };
    action.sa_handler = NoteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    for (int& end : g_noticePair) {
        ::close(end);
        end = -1;
    }
#endif
}

void TerminationSignals::OnNotice()
{
#ifdef Q_OS_UNIX
    std::array<char, 16> notices{};
    while (::read(g_noticePair[1], notices.data(), notices.size()) > 0) {
    }
#endif
    Q_EMIT terminationRequested();
}
