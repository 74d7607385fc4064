#include "upload/PostgresMirrorThread.h"

#include "store/DatabaseError.h"
#include "upload/UploadLog.h"

PostgresMirrorThread::PostgresMirrorThread(MakeMirror makeMirror)
    : m_thread([this, make = std::move(makeMirror)](std::stop_token stop) { Run(stop, make); })
{
}

PostgresMirrorThread::~PostgresMirrorThread()
{
    m_thread.request_stop();
    m_thread.join();
}

void PostgresMirrorThread::Wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_one();
}

void PostgresMirrorThread::Run(std::stop_token stop, const MakeMirror& makeMirror)
{
    try {
        const std::unique_ptr<PostgresMirror> mirror = makeMirror();
        while (!stop.stop_requested()) {
            const PostgresMirror::Outcome outcome = mirror->Step();
            const auto wait = mirror->WaitAfter(outcome);
            std::unique_lock lock(m_mutex);
            // A wake-up only hurries an idle mirror: a failing one keeps its growing wait.
            const bool wakeable = outcome == PostgresMirror::Outcome::Idle || outcome == PostgresMirror::Outcome::Off;
            m_wake.wait_for(lock, stop, wait, [this, wakeable] { return wakeable && m_woken; });
            m_woken = false;
        }
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << "Shared archive stopped: the history database failed:" << error.what();
    }
}
