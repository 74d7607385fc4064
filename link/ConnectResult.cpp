#include "link/ConnectResult.h"

#include <system_error>

QString ConnectResult::Reason() const
{
    switch (outcome) {
    case Outcome::Connected: return {};
    case Outcome::InvalidAddress: return QStringLiteral("not an IPv4 address");
    case Outcome::SocketUnavailable: return QStringLiteral("no socket available");
    case Outcome::Refused: return QStringLiteral("connection refused");
    case Outcome::TimedOut: return QStringLiteral("no answer");
    case Outcome::Unreachable: return QStringLiteral("host unreachable");
    case Outcome::Closed: return QStringLiteral("connection closed while connecting");
    case Outcome::OtherError: break;
    }
    // The system's own words, in lower case to read as the rest of the line.
    QString text = QString::fromStdString(std::system_category().message(systemError));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString ConnectResult::Describe() const
{
    if (outcome == Outcome::Connected)
        return {};
    return QStringLiteral("cannot connect to %1:%2: %3").arg(address).arg(port).arg(Reason());
}
