#include "link/ConsoleAddress.h"

#include <QHostAddress>

std::optional<ConsoleAddress> ConsoleAddress::Parse(const QString& text, std::uint16_t defaultPort)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    const QString host = colon < 0 ? trimmed : trimmed.left(colon);
    std::uint16_t port = defaultPort;
    if (colon >= 0) {
        bool isNumber = false;
        const uint value = trimmed.mid(colon + 1).toUInt(&isNumber);
        if (!isNumber || value == 0 || value > 0xFFFF)
            return std::nullopt;
        port = static_cast<std::uint16_t>(value);
    }
    // Only the dotted form: the text is shown and stored as the user typed it.
    const QHostAddress address(host);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || address.toString() != host || port == 0)
        return std::nullopt;
    return ConsoleAddress{host, port};
}

QString ConsoleAddress::Text() const
{
    return host + u':' + QString::number(port);
}
