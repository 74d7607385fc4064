#pragma once

#include "ScriptedBoxes.h"
#include "RecordingView.h"

#include "store/DocumentPollingSteps.h"
#include "link/PollingWorker.h"
#include "link/StationLink.h"
#include "store/CBrelvaneDoc.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <QTemporaryDir>

#include <memory>

// The program's steps, with the history downloads counted.
class CountingSteps : public DocumentPollingSteps {
public:
    CountingSteps(CBrelvaneDoc& document, StationLink& link, ViewMessages& view)
        : DocumentPollingSteps(document, link, view,
                               RetryWaits{std::chrono::milliseconds(1), std::chrono::milliseconds(1)})
    {
    }

    bool DownloadHistory(const std::stop_token& stop) override
    {
        ++downloads;
        if (duringDownload)
            duringDownload();
        return DocumentPollingSteps::DownloadHistory(stop);
    }

    std::atomic<int> downloads{0};
    std::function<void()> duringDownload;
};

// A simulated console on loopback, a link chosen to it, and a document on a
// database of its own; the worker runs with ticks of a few milliseconds.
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
        m_link->Directory().SetConfiguredName(QStringLiteral("Garden"));
        m_link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
        m_steps = std::make_unique<CountingSteps>(m_document, *m_link, m_view);
    }

    void TearDown() override
    {
        m_worker.reset();
        m_link->Connection().CloseConnection();
    }

    PollingWorker& StartWorker(PollingSteps* steps = nullptr)
    {
        m_worker = std::make_unique<PollingWorker>(*m_link, steps != nullptr ? *steps : *m_steps, m_view,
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
    RecordingView m_view;
    ScriptedBoxes m_boxes;
    QTemporaryDir m_dataDir;
    CBrelvaneDoc m_document{m_dataDir.path(), m_boxes};
    std::unique_ptr<CountingSteps> m_steps;
    std::unique_ptr<PollingWorker> m_worker;
};
