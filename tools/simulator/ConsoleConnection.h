#pragma once

#include "tools/simulator/FrameAssembler.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <vector>

class QTcpSocket;
class SharedConsole;

// One client connection of the console: reads requests as they come, in any
// pieces, and answers each in order, with whatever fault is injected for it.
// Deletes itself when the client goes away.
class ConsoleConnection : public QObject {
    Q_OBJECT
public:
    // Takes the socket over as its child.
    ConsoleConnection(QTcpSocket* socket, SharedConsole& console, QObject* parent);

private:
    struct Piece {
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds pauseBefore;
    };

    void ReadRequests();
    void Handle(const std::vector<std::uint8_t>& frame, std::chrono::steady_clock::time_point received);
    void Queue(const std::vector<std::vector<std::uint8_t>>& pieces, std::chrono::milliseconds pause);
    void SendNextPiece();
    void StayAwake(std::chrono::steady_clock::time_point until);
    void CheckAwake();

    QTcpSocket* m_socket;
    SharedConsole& m_console;
    FrameAssembler m_assembler;
    std::deque<Piece> m_outgoing;
    bool m_sending = false;
    QTimer m_awake;
    std::chrono::steady_clock::time_point m_awakeUntil;
};
