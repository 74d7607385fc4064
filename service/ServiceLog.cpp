#include "service/ServiceLog.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <utility>

namespace {

constexpr std::array<std::pair<LogLevel, const char*>, 4> kLevels{{
    {LogLevel::Error, "error"},
    {LogLevel::Warning, "warning"},
    {LogLevel::Info, "info"},
    {LogLevel::Debug, "debug"},
}};

std::atomic<ServiceLog*> g_routedLog{nullptr};

LogLevel LevelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LogLevel::Debug;
    case QtInfoMsg: return LogLevel::Info;
    case QtWarningMsg: return LogLevel::Warning;
    case QtCriticalMsg:
    case QtFatalMsg: return LogLevel::Error;
    }
    return LogLevel::Warning;
}

void RouteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    ServiceLog* log = g_routedLog.load();
    if (log == nullptr)
        return;
    const bool ownCategory = context.category != nullptr && qstrcmp(context.category, "default") != 0;
    log->Write(LevelOf(type), ownCategory ? context.category : "qt", message);
}

} // namespace

ServiceLog::ServiceLog(LogLevel threshold, std::FILE* stream) : m_threshold(threshold), m_stream(stream)
{
}

ServiceLog::~ServiceLog()
{
    if (m_routed) {
        g_routedLog.store(nullptr);
        qInstallMessageHandler(nullptr);
    }
}

std::optional<LogLevel> ServiceLog::ParseLevel(const QString& name)
{
    for (const auto& [level, text] : kLevels)
        if (name == QLatin1StringView(text))
            return level;
    return std::nullopt;
}

const char* ServiceLog::LevelName(LogLevel level)
{
    for (const auto& [known, text] : kLevels)
        if (known == level)
            return text;
    return "info";
}

void ServiceLog::Write(LogLevel level, const char* component, const QString& message)
{
    if (!Shows(level))
        return;
    // A message is one line: a line break inside would look like a second event.
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray text = QStringLiteral("%1 %2: %3\n")
                                .arg(QLatin1StringView(LevelName(level)), QLatin1StringView(component), line)
                                .toUtf8();
    std::lock_guard lock(m_mutex);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), m_stream);
    std::fflush(m_stream);
}

void ServiceLog::Route()
{
    m_routed = true;
    g_routedLog.store(this);
    qInstallMessageHandler(RouteQtMessage);
}
