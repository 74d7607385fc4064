#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class ServiceLog;
class ServiceStatus;
class StationLink;

// Watches the console link from the event loop and tells each change once:
// connected (to which console, where), lost (and that the service keeps
// trying), and, after searchTime without any console, that none answers.
// A link that stays away is not told again until it has come back.
class LinkStateLog : public QObject {
    Q_OBJECT

public:
    LinkStateLog(const StationLink& link, ServiceLog& log, ServiceStatus& status, std::chrono::milliseconds period,
                 std::chrono::milliseconds searchTime);

    void Start();
    // One look at the link; the timer calls it every period.
    void Check();
    // Another console was chosen: the link is searched for anew, and the end
    // of the connection to the one before is no failure to tell.
    void ConsoleChanged();

private:
    enum class State { Searching, SearchToldOnce, Connected, Lost };

    const StationLink& m_link;
    ServiceLog& m_log;
    ServiceStatus& m_status;
    QTimer m_timer;
    const std::chrono::milliseconds m_searchTime;
    std::chrono::steady_clock::time_point m_searchStarted;
    State m_state = State::Searching;
};
