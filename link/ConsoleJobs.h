#pragma once

#include "link/ConsoleJob.h"
#include "link/JobStarter.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

// Runs the jobs that dialogs start, each on a thread of its own, and ends
// them all when the program closes: a job waiting for the console gives up,
// one in the middle of its exchanges finishes them, and every thread is joined.
class ConsoleJobs : public JobStarter {
public:
    explicit ConsoleJobs(JobEnvironment environment);
    ~ConsoleJobs() override;
    ConsoleJobs(const ConsoleJobs&) = delete;
    ConsoleJobs& operator=(const ConsoleJobs&) = delete;

    void StartJob(JobKind kind, const StationData& block) override;

    // Asks every running job to end, without waiting.
    void RequestStop();
    // Ends every running job and waits for it; later jobs are not started.
    void Stop();
    // Waits for the jobs started so far (tests).
    void WaitForAll();

private:
    struct Running;

    void RemoveFinished();

    const JobEnvironment m_environment;
    std::mutex m_mutex;
    bool m_stopped = false;
    std::list<std::unique_ptr<Running>> m_running;
};
