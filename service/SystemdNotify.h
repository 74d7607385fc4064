#pragma once

#include <QObject>
#include <QTimer>

// Tells systemd how the service stands (Type=notify): ready once it runs,
// a watchdog ping from the event loop at half the unit's WatchdogSec (a
// loop that hangs stops pinging and systemd restarts the service), and
// stopping. Without libsystemd at build time, or outside systemd, it does
// nothing and the unit's Type=simple applies.
class SystemdNotify : public QObject {
    Q_OBJECT

public:
    void Ready();
    void Stopping();
    void Status(const QString& text);

private:
    void Ping();

    QTimer m_watchdog;
};
