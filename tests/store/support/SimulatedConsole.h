#pragma once

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "store/LinkHistoryConsole.h"
#include "tools/simulator/ConsoleSimulator.h"

#include "station/StationData.h"
#include "StoreTestSupport.h"

#include <memory>

// A simulated console on a loopback ephemeral port with a link connected to
// it; reads retry without waiting. Needs a QCoreApplication.
class SimulatedConsole {
public:
    SimulatedConsole();
    ~SimulatedConsole();

    // Starts the console and connects; false when either fails.
    bool Start();

    ConsoleSimulator& Console() { return m_console; }
    StationLink& Link() { return *m_link; }
    ConsoleReader& Reader() { return *m_reader; }
    HistoryConsole& History() { return *m_history; }
    // Memory reads the console received (history header, blocks, settings).
    int MemoryReads() const { return m_console.ExchangeCount(0x02); }

private:
    ConsoleSimulator m_console;
    std::unique_ptr<StationLink> m_link;
    std::unique_ptr<ConsoleReader> m_reader;
    std::unique_ptr<LinkHistoryConsole> m_history;
};

// A store test with a simulated console started and a station block that
// downloads into the store, with plausible live pressures.
class ConsoleStoreTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(m_simulator.Start());
        m_block.Store = &m_store;
        m_block.LiveRelPressure = 1016.8F;
        m_block.LiveAbsPressure = 1004.2F;
    }

    SimulatedConsole m_simulator;
    StationData m_block;
};
