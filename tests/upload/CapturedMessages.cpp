#include "CapturedMessages.h"

#include <QStringList>

#include <mutex>

namespace {
std::mutex g_messagesMutex;
QStringList g_messages;
} // namespace

CapturedMessages::CapturedMessages()
{
    const std::lock_guard lock(g_messagesMutex);
    g_messages.clear();
    m_previous = qInstallMessageHandler(&CapturedMessages::Handler);
}

CapturedMessages::~CapturedMessages()
{
    qInstallMessageHandler(m_previous);
}

QString CapturedMessages::All() const
{
    const std::lock_guard lock(g_messagesMutex);
    return g_messages.join(QLatin1Char('\n'));
}

void CapturedMessages::Handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const std::lock_guard lock(g_messagesMutex);
    g_messages << message;
}
