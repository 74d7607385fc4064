#pragma once

#include <QObject>

class QSocketNotifier;

// Lets the program end the normal way when the system asks it to: at
// shutdown or logout (SIGTERM), a hang-up (SIGHUP) or Ctrl+C (SIGINT). The
// signal handler only writes the signal's number to a socket pair; the notice
// reaches the thread of the event loop, which then quits, so the link threads
// stop and a running download rolls back as on any other close. A service
// that has no terminal to lose takes a hang-up as the request to read its
// settings again instead. Only one may exist at a time; the earlier handlers
// come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    enum class HangUp { Terminates, Reloads };

    explicit TerminationSignals(HangUp hangUp = HangUp::Terminates, QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested();
    // Only with HangUp::Reloads.
    void reloadRequested();

private:
    void OnNotice();

    const HangUp m_hangUp;
    QSocketNotifier* m_notifier = nullptr;
};
