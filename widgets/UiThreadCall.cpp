#include "widgets/UiThreadCall.h"

#include <QMetaObject>
#include <QThread>

UiThreadCall::UiThreadCall() = default;

UiThreadCall::~UiThreadCall()
{
    Close();
}

bool UiThreadCall::Run(std::function<void()> work)
{
    if (QThread::currentThread() == m_context.thread()) {
        if (IsClosed())
            return false;
        work();
        return true;
    }

    struct Call {
        std::function<void()> work;
        bool done = false;
    };
    auto call = std::make_shared<Call>(Call{std::move(work)});
    const auto gate = m_gate; // the waiter keeps the gate even if this object goes away

    std::unique_lock lock(gate->mutex);
    if (gate->closed)
        return false;
    // Posted under the lock, so that Close() cannot slip in between the test
    // above and the post while the context is being destroyed.
    QMetaObject::invokeMethod(
        &m_context,
        [gate, call] {
            {
                std::lock_guard check(gate->mutex);
                if (gate->closed)
                    return; // the caller has already been released
            }
            call->work();
            {
                std::lock_guard finish(gate->mutex);
                call->done = true;
            }
            gate->changed.notify_all();
        },
        Qt::QueuedConnection);
    gate->changed.wait(lock, [&] { return call->done || gate->closed; });
    return call->done;
}

void UiThreadCall::Post(std::function<void()> work)
{
    const auto gate = m_gate;
    std::lock_guard lock(gate->mutex);
    if (gate->closed)
        return;
    QMetaObject::invokeMethod(
        &m_context,
        [gate, work = std::move(work)] {
            {
                std::lock_guard check(gate->mutex);
                if (gate->closed)
                    return;
            }
            work();
        },
        Qt::QueuedConnection);
}

void UiThreadCall::Close()
{
    {
        std::lock_guard lock(m_gate->mutex);
        m_gate->closed = true;
    }
    m_gate->changed.notify_all();
}

bool UiThreadCall::IsClosed() const
{
    std::lock_guard lock(m_gate->mutex);
    return m_gate->closed;
}
