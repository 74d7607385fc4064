#include "link/ConsoleProbe.h"

#include "link/Frames.h"

ConsoleProbe::ConsoleProbe(const ConsoleAddress& address, LinkOptions options, Done done)
    : m_connection(options)
    , m_thread([this, address, finished = std::move(done)](const std::stop_token& stop) {
        const Result result = Try(address);
        if (!stop.stop_requested() && finished)
            finished(result);
    })
{
}

ConsoleProbe::~ConsoleProbe()
{
    m_thread.request_stop();
    m_connection.CloseForGood();
    m_thread.join();
}

ConsoleProbe::Result ConsoleProbe::Try(const ConsoleAddress& address)
{
    Result result{.connect = m_connection.Connect(address.host, address.port)};
    if (result.connect) {
        FrameBytes items;
        result.answered = m_connection.SendShortCommand(Frames::kReadCurrent, items);
    }
    m_connection.CloseConnection();
    return result;
}
