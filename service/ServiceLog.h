#pragma once

#include <QString>

#include <cstdio>
#include <mutex>
#include <optional>

enum class LogLevel { Error, Warning, Info, Debug };

// The service's log: one line per event, "<level> <component>: <message>",
// no colours, as journald and log files take it. Lines below the chosen
// level are left out. Qt's own messages (warnings of its classes, the
// uploads' log) come through Route() as lines of the same form. Safe from
// any thread; no secret is ever handed to it.
class ServiceLog {
public:
    explicit ServiceLog(LogLevel threshold = LogLevel::Info, std::FILE* stream = stderr);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    // "error", "warning", "info" or "debug".
    static std::optional<LogLevel> ParseLevel(const QString& name);
    static const char* LevelName(LogLevel level);

    bool Shows(LogLevel level) const { return level <= m_threshold; }
    void Write(LogLevel level, const char* component, const QString& message);

    // Qt's messages go into this log until it goes.
    void Route();

private:
    const LogLevel m_threshold;
    std::FILE* const m_stream;
    std::mutex m_mutex;
    bool m_routed = false;
};
