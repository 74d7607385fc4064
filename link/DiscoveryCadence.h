#pragma once

// When the discovery sender asks: one tick after it starts, then every ten
// ticks, and only while no console is chosen (the count pauses meanwhile).
class DiscoveryCadence {
public:
    // One tick; true when a request should go out now.
    bool Tick(bool consoleChosen)
    {
        if (consoleChosen)
            return false;
        if (m_ticks > kQuietTicks) {
            m_ticks = 0;
            return true;
        }
        ++m_ticks;
        return false;
    }

private:
    static constexpr int kQuietTicks = 8;
    int m_ticks = kQuietTicks;
};
