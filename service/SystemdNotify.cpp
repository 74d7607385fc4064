#include "service/SystemdNotify.h"

#ifdef SKYRILL_HAVE_SYSTEMD
#include <systemd/sd-daemon.h>
#endif

#include <chrono>
#include <cstdint>

void SystemdNotify::Ready()
{
#ifdef SKYRILL_HAVE_SYSTEMD
    sd_notify(0, "READY=1");
    std::uint64_t microseconds = 0;
    if (sd_watchdog_enabled(0, &microseconds) > 0 && microseconds > 0) {
        m_watchdog.setInterval(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(microseconds / 2)));
        connect(&m_watchdog, &QTimer::timeout, this, &SystemdNotify::Ping);
        m_watchdog.start();
    }
#endif
}

void SystemdNotify::Stopping()
{
    m_watchdog.stop();
#ifdef SKYRILL_HAVE_SYSTEMD
    sd_notify(0, "STOPPING=1");
#endif
}

void SystemdNotify::Status(const QString& text)
{
#ifdef SKYRILL_HAVE_SYSTEMD
    sd_notify(0, QStringLiteral("STATUS=%1").arg(text).toUtf8().constData());
#else
    static_cast<void>(text);
#endif
}

void SystemdNotify::Ping()
{
#ifdef SKYRILL_HAVE_SYSTEMD
    sd_notify(0, "WATCHDOG=1");
#endif
}
