// skyrilld under systemd's Type=notify, played by a datagram socket of the
// test: READY once it runs, WATCHDOG at half the watchdog time while its
// event loop turns, STOPPING on SIGTERM.
#include "HoldingService.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class NotifySocket {
public:
    explicit NotifySocket(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::copy(bytes.begin(), bytes.end(), address.sun_path);
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~NotifySocket() { ::close(m_fd); }
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;

    bool Bound() const { return m_bound; }
    // The notifications until one contains `wanted`; false when none does within the limit.
    bool WaitFor(const QByteArray& wanted, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            char buffer[512];
            const auto size = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (size > 0 && QByteArray(buffer, static_cast<qsizetype>(size)).contains(wanted))
                return true;
        }
        return false;
    }

private:
    int m_fd;
    bool m_bound = false;
};

TEST(SystemdNotify, ReadyWatchdogAndStoppingReachSystemd)
{
    QTemporaryDir folder;
    const QString socketPath = folder.filePath(QStringLiteral("notify"));
    NotifySocket systemd(socketPath);
    ASSERT_TRUE(systemd.Bound());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), socketPath);
    environment.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("200000"));

    HoldingService service(folder.filePath(QStringLiteral("data")), environment);
    EXPECT_TRUE(systemd.WaitFor("READY=1"));
    EXPECT_TRUE(systemd.WaitFor("WATCHDOG=1"));
    EXPECT_TRUE(systemd.WaitFor("WATCHDOG=1")); // again: it goes on while the service runs
    service.Process().terminate();
    EXPECT_TRUE(systemd.WaitFor("STOPPING=1"));
    EXPECT_TRUE(service.Process().waitForFinished(5000));
}

} // namespace
