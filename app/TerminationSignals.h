#pragma once

#include <QObject>

class QSocketNotifier;

// Lets the program end the normal way when the system asks it to: at
// shutdown or logout (SIGTERM), a hang-up (SIGHUP) or Ctrl+C (SIGINT). The
// signal handler only writes a byte to a socket pair; the notice reaches the
// user-interface thread through its event loop, which then quits, so the
// link threads stop and a running download rolls back as on any other close.
// Only one may exist at a time; the earlier handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested();

private:
    void OnNotice();

    QSocketNotifier* m_notifier = nullptr;
};
