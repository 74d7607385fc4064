#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>

class SharedConsole;

// The console's two sockets: TCP for the tunnel frames (one ConsoleConnection
// per client) and UDP for discovery. Lives on the simulator's thread.
class ConsoleServer : public QObject {
    Q_OBJECT
public:
    explicit ConsoleServer(SharedConsole& console);

    // Binds both sockets; port 0 takes an ephemeral port. False when either cannot be bound.
    bool Listen(const QHostAddress& address, quint16 tcpPort, const QHostAddress& discoveryAddress,
                quint16 discoveryPort);

    quint16 TcpPort() const;
    quint16 DiscoveryPort() const;

private:
    void AcceptConnections();
    void AnswerDiscovery();

    SharedConsole& m_console;
    QTcpServer m_server;
    QUdpSocket m_discovery;
};
