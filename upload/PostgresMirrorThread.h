#pragma once

#include "upload/PostgresMirror.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs one PostgresMirror on a thread of its own until destroyed: a step,
// then the wait the mirror asks for, cut short by Wake (rows were stored) or
// by the end. The mirror is made on the thread, so its connections live there.
class PostgresMirrorThread {
public:
    using MakeMirror = std::function<std::unique_ptr<PostgresMirror>()>;
    explicit PostgresMirrorThread(MakeMirror makeMirror);
    // Stops and joins: a batch in flight is finished or fails, and stays
    // queued unless the server confirmed it.
    ~PostgresMirrorThread();
    PostgresMirrorThread(const PostgresMirrorThread&) = delete;
    PostgresMirrorThread& operator=(const PostgresMirrorThread&) = delete;

    void Wake();

private:
    void Run(std::stop_token stop, const MakeMirror& makeMirror);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_woken = false;
    std::jthread m_thread;
};
