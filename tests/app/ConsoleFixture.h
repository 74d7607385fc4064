#pragma once

#include "RecordingBoxes.h"
#include "RecordingView.h"

#include "link/ConsolePollingSteps.h"
#include "link/PollingWorker.h"
#include "link/StationLink.h"
#include "station/SharedStationData.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// The program's steps, with the history download counted instead of run.
class CountingSteps : public ConsolePollingSteps {
public:
    explicit CountingSteps(StationLink& link)
        : ConsolePollingSteps(
              link, [this](StationData& block, const std::stop_token& stop) { return Download(block, stop); },
              RetryWaits{std::chrono::milliseconds(1), std::chrono::milliseconds(1)})
    {
    }
    std::atomic<int> downloads{0};
    std::function<void()> duringDownload;

private:
    bool Download(StationData&, const std::stop_token&)
    {
        ++downloads;
        if (duringDownload)
            duringDownload();
        return true;
    }
};

// A simulated console on loopback, a link chosen to it, and the document's
// station data; the worker runs with ticks of a few milliseconds.
class ConsoleFixture : public testing::Test {
protected:
    static constexpr auto kTick = std::chrono::milliseconds(2);
    static constexpr auto kBusyPoll = std::chrono::milliseconds(1);
    static constexpr auto kReceiveTimeout = std::chrono::milliseconds(200);

    void SetUp() override
    {
        ASSERT_TRUE(m_console.Start());
        m_link = std::make_unique<StationLink>(
            LinkOptions{m_console.TcpPort(), kReceiveTimeout, std::chrono::milliseconds(2000)});
        m_link->SetConfiguredName(QStringLiteral("Garden"));
        m_link->StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
        m_steps = std::make_unique<CountingSteps>(*m_link);
    }

    void TearDown() override
    {
        m_worker.reset();
        m_link->CloseConnection();
    }

    PollingWorker& StartWorker(PollingSteps* steps = nullptr)
    {
        m_worker = std::make_unique<PollingWorker>(*m_link, m_station, steps != nullptr ? *steps : *m_steps, m_view,
                                                   PollingOptions{kTick, kBusyPoll});
        m_worker->Start();
        return *m_worker;
    }

    // True once a 2044 with at least this poll count arrived.
    static auto CountReached(int pollCount)
    {
        return [pollCount](const std::vector<RecordingView::Event>& events) {
            for (const auto& event : events)
                if (event.kind == RecordingView::Kind::Counters && event.pollCount >= pollCount)
                    return true;
            return false;
        };
    }

    ConsoleSimulator m_console{{.tcpPort = 0, .discoveryPort = 0}};
    std::unique_ptr<StationLink> m_link;
    SharedStationData m_station;
    std::unique_ptr<CountingSteps> m_steps;
    RecordingView m_view;
    RecordingBoxes m_boxes;
    std::unique_ptr<PollingWorker> m_worker;
};
