#pragma once

#include "AnswerDeadline.h"
#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A simulated console on loopback and a link connected to it.
class LinkToSimulatedConsole : public testing::Test {
protected:
    // For exchanges that are meant to go unanswered, so they fail quickly.
    static constexpr std::chrono::milliseconds kSilentTimeout = AnswerDeadline(std::chrono::milliseconds(200));
    // For a test in which a silent exchange is followed by answered ones.
    static constexpr std::chrono::milliseconds kRetryTimeout = AnswerDeadline(std::chrono::milliseconds(1000));
    static constexpr RetryWaits kQuickRetry{.read = std::chrono::milliseconds(1),
                                            .header = std::chrono::milliseconds(1)};

    void SetUp() override { ASSERT_TRUE(console.Start()); }

    // A link to the console, connected; receive timeout as given.
    void Connect(std::chrono::milliseconds receiveTimeout = std::chrono::seconds(4))
    {
        link = std::make_unique<StationLink>(
            LinkOptions{.consolePort = console.TcpPort(), .receiveTimeout = receiveTimeout});
        link->Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(link->ConnectStation());
    }

    // Waits until condition holds, giving up after ten seconds; what happens
    // is awaited, never timed.
    static bool Eventually(const std::function<bool()>& condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    std::unique_ptr<StationLink> link;
};
