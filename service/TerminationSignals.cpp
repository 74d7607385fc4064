#include "service/TerminationSignals.h"

#include <QSocketNotifier>

#include <algorithm>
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

extern "C" void NoteSignal(int signal)
{
    const auto notice = static_cast<char>(signal);
    // Only async-signal-safe calls here; a full pair already holds a notice.
    [[maybe_unused]] const auto written = ::write(g_noticePair[0], &notice, sizeof notice);
}
#endif

} // namespace

TerminationSignals::TerminationSignals(HangUp hangUp, QObject* parent) : QObject(parent), m_hangUp(hangUp)
{
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_noticePair.data()) != 0)
        return;
    m_notifier = new QSocketNotifier(g_noticePair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnNotice);
    struct sigaction action { };
    action.sa_handler = NoteSignal;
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
    bool terminate = false;
    bool reload = false;
#ifdef Q_OS_UNIX
    std::array<char, 16> notices{};
    for (auto count = ::read(g_noticePair[1], notices.data(), notices.size()); count > 0;
         count = ::read(g_noticePair[1], notices.data(), notices.size())) {
        const auto end = notices.begin() + count;
        const bool hangUps = std::find(notices.begin(), end, static_cast<char>(SIGHUP)) != end;
        const bool others
            = std::any_of(notices.begin(), end, [](char notice) { return notice != static_cast<char>(SIGHUP); });
        reload = reload || (hangUps && m_hangUp == HangUp::Reloads);
        terminate = terminate || others || (hangUps && m_hangUp == HangUp::Terminates);
    }
#else
    terminate = true;
#endif
    if (terminate)
        Q_EMIT terminationRequested();
    else if (reload)
        Q_EMIT reloadRequested();
}
