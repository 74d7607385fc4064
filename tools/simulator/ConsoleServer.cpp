#include "tools/simulator/ConsoleServer.h"

#include "tools/simulator/ConsoleConnection.h"
#include "tools/simulator/DiscoveryReply.h"
#include "tools/simulator/SharedConsole.h"

#include <QNetworkDatagram>

ConsoleServer::ConsoleServer(SharedConsole& console) : m_console(console)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ConsoleServer::AcceptConnections);
    connect(&m_discovery, &QUdpSocket::readyRead, this, &ConsoleServer::AnswerDiscovery);
}

bool ConsoleServer::Listen(const QHostAddress& address, quint16 tcpPort, const QHostAddress& discoveryAddress,
                           quint16 discoveryPort)
{
    return m_server.listen(address, tcpPort) && m_discovery.bind(discoveryAddress, discoveryPort);
}

quint16 ConsoleServer::TcpPort() const
{
    return m_server.serverPort();
}

quint16 ConsoleServer::DiscoveryPort() const
{
    return m_discovery.localPort();
}

void ConsoleServer::AcceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new ConsoleConnection(socket, m_console, this); // a child: it goes with the server or its client
}

void ConsoleServer::AnswerDiscovery()
{
    while (m_discovery.hasPendingDatagrams()) {
        const QNetworkDatagram request = m_discovery.receiveDatagram();
        const QByteArray data = request.data();
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                              static_cast<std::size_t>(data.size()));
        // A simulated console answers this machine only.
        if (!DiscoveryReply::IsRequest(bytes) || !request.senderAddress().isLoopback())
            continue;
        m_console.CountDiscovery();
        const QString name = m_console.WithState([](const ConsoleState& state) { return state.Name; });
        const auto reply = DiscoveryReply::Build(name, m_server.serverAddress().toIPv4Address(), TcpPort());
        m_discovery.writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()),
                                  request.senderAddress(), static_cast<quint16>(request.senderPort()));
    }
}
