#pragma once

#include "service/ServiceLog.h"
#include "service/ServiceProgram.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// A service log written to a file of its own, read back whole at any time
// (the service's threads may be writing meanwhile).
class CapturedLog {
public:
    CapturedLog() : m_file(std::tmpfile()), m_log(LogLevel::Debug, m_file) { }
    ~CapturedLog() { std::fclose(m_file); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    ServiceLog& Log() { return m_log; }
    QString Text() const
    {
        struct stat status { };
        fstat(fileno(m_file), &status);
        QByteArray text(static_cast<qsizetype>(status.st_size), '\0');
        const auto read = pread(fileno(m_file), text.data(), static_cast<std::size_t>(text.size()), 0);
        text.truncate(read < 0 ? 0 : static_cast<qsizetype>(read));
        return QString::fromUtf8(text);
    }
    int Count(const QString& part) const { return static_cast<int>(Text().count(part)); }

private:
    std::FILE* m_file;
    ServiceLog m_log;
};

struct ServiceRunResult {
    int exitCode = -1;
    bool reachedGoal = false;
    std::chrono::milliseconds stopTime{0}; // from SIGTERM to the end of the run
};

// Runs skyrilld's service in this process until `goal` holds (asked every
// few milliseconds on the event loop; it may act, e.g. raise SIGHUP), then
// stops it with SIGTERM as the system would. A goal not reached within
// `limit` only guards a broken test against hanging.
inline ServiceRunResult RunServiceUntil(const ServiceOptions& options, StationServiceEnvironment environment,
                                        ServiceLog& log, const std::function<bool()>& goal,
                                        std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    ServiceRunResult result;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point signalled{};
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (signalled != std::chrono::steady_clock::time_point{})
            return;
        result.reachedGoal = goal();
        if (result.reachedGoal || std::chrono::steady_clock::now() - started > limit) {
            signalled = std::chrono::steady_clock::now();
            std::raise(SIGTERM);
        }
    });
    tick.start(std::chrono::milliseconds(5));
    result.exitCode = RunStationService(options, std::move(environment), log);
    result.stopTime
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
    return result;
}
