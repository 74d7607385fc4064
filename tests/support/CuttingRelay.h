#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A TCP relay on a free loopback port in front of a server's loopback port,
// for tests of a network that breaks under a connection: it passes bytes both
// ways, on a thread of its own, until it is told to cut; then it resets every
// connection it carries (both ends read a reset, as when a router between them
// drops the connection) and passes new ones again. Each cut is armed once.
class CuttingRelay {
public:
    explicit CuttingRelay(std::uint16_t serverPort);
    // Closes every connection and joins the thread.
    ~CuttingRelay();
    CuttingRelay(const CuttingRelay&) = delete;
    CuttingRelay& operator=(const CuttingRelay&) = delete;

    // 0 when the relay could not listen.
    std::uint16_t Port() const { return m_port; }

    // Cuts once the clients have sent `bytes` more towards the server; the
    // bytes that reach that count are not passed on.
    void CutAfterClientSent(long long bytes);
    // Cuts when the server answers anything after a client sent `text` (from
    // now on): the server has what the client sent, the client never hears
    // the answer.
    void CutServersAnswerTo(const QByteArray& text);
    // How many times the relay has cut.
    int Cuts() const { return m_cuts.load(); }

private:
    // One client's connection and the relay's own to the server.
    struct Link {
        int client = -1;
        int server = -1;
        QByteArray toServer;
        QByteArray toClient;
        QByteArray clientTail; // the last bytes the client sent, for a text split between two reads
        bool cutAtAnswer = false;
    };

    void Run(std::stop_token stop);
    void Accept();
    // Serves one link's ends by what poll saw; false when the link is done.
    bool Serve(Link& link, short clientEvents, short serverEvents);
    // Moves what one end sent towards the other; false when that end closed.
    bool Pass(Link& link, bool fromClient);
    static bool Flush(int socket, QByteArray& pending);
    // Whether these bytes from a client reach a cut (and arms the one at the answer).
    bool ClientSentCut(Link& link, const QByteArray& bytes);
    void CutEveryLink();
    static void Close(const Link& link, bool reset);

    int m_listener = -1;
    int m_wake = -1; // an eventfd: the destructor's knock
    std::uint16_t m_port = 0;
    std::uint16_t m_serverPort;
    std::vector<Link> m_links;
    std::mutex m_mutex; // guards the two armed cuts
    std::optional<long long> m_clientBytesLeft;
    QByteArray m_answerTo;
    bool m_cutting = false; // a cut is due once this round of poll is served
    std::atomic<int> m_cuts{0};
    std::jthread m_thread;
};
