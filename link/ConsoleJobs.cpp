#include "link/ConsoleJobs.h"

#include "link/ClearDayMaxMinJob.h"
#include "link/ClearMemoryJob.h"
#include "link/ResetMaxMinJob.h"
#include "link/WriteAlarmsJob.h"
#include "link/WriteRainTotalsJob.h"
#include "link/WriteSettingsJob.h"

#include <atomic>

namespace {

std::unique_ptr<ConsoleJob> MakeJob(JobKind kind, const JobEnvironment& environment, const StationData& block)
{
    switch (kind) {
    case JobKind::ClearDayMaxMin: return std::make_unique<ClearDayMaxMinJob>(environment, block);
    case JobKind::ResetMaxMin: return std::make_unique<ResetMaxMinJob>(environment, block);
    case JobKind::WriteSettings: return std::make_unique<WriteSettingsJob>(environment, block);
    case JobKind::WriteAlarms: return std::make_unique<WriteAlarmsJob>(environment, block);
    case JobKind::WriteRainTotals: return std::make_unique<WriteRainTotalsJob>(environment, block);
    case JobKind::ClearMemory: return std::make_unique<ClearMemoryJob>(environment, block);
    }
    return nullptr;
}

} // namespace

struct ConsoleJobs::Running {
    std::unique_ptr<ConsoleJob> job;
    std::atomic<bool> finished{false};
    std::jthread thread; // last: joined before the job it runs goes
};

ConsoleJobs::ConsoleJobs(JobEnvironment environment) : m_environment(std::move(environment))
{
}

ConsoleJobs::~ConsoleJobs()
{
    Stop();
}

void ConsoleJobs::StartJob(JobKind kind, const StationData& block)
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    RemoveFinished();
    auto running = std::make_unique<Running>();
    running->job = MakeJob(kind, m_environment, block); // the job's own copy, taken now
    running->thread
        = std::jthread([job = running->job.get(), finished = &running->finished](const std::stop_token& stop) {
              job->Run(stop);
              *finished = true;
          });
    m_running.push_back(std::move(running));
}

void ConsoleJobs::RequestStop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    for (const auto& running : m_running)
        running->thread.request_stop();
}

void ConsoleJobs::Stop()
{
    RequestStop();
    WaitForAll();
}

void ConsoleJobs::WaitForAll()
{
    std::list<std::unique_ptr<Running>> running;
    {
        std::lock_guard lock(m_mutex);
        running.swap(m_running);
    }
    for (const auto& job : running)
        job->thread.join();
}

void ConsoleJobs::RemoveFinished()
{
    m_running.remove_if([](const std::unique_ptr<Running>& running) { return running->finished.load(); });
}
