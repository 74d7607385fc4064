#include "tools/simulator/DemoConsole.h"

#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemList.h"
#include "tools/simulator/SharedConsole.h"

#include <chrono>

namespace {

constexpr int kDaysOfHistory = 3;
constexpr int kFallbackInterval = 300; // seconds, while the console's interval code is unusable
constexpr auto kTickInterval = std::chrono::seconds(5);

QDateTime StartOfHistory(const QDateTime& now)
{
    return QDateTime(now.date().addDays(-kDaysOfHistory), QTime(0, 0));
}

// Raises (or lowers) an extreme when the reading passes it.
bool Passes(std::optional<double> reading, std::optional<double> extreme, bool maximum)
{
    return reading && (!extreme || (maximum ? *reading > *extreme : *reading < *extreme));
}

} // namespace

DemoConsole::DemoConsole(SharedConsole& console, std::uint32_t seed)
    : m_console(console)
    , m_weather(seed, StartOfHistory(QDateTime::currentDateTime()))
{
    const QDateTime now = QDateTime::currentDateTime();
    const int interval = RecordingIntervalSeconds();
    QDateTime when = StartOfHistory(now);
    m_console.WithState([&](ConsoleState& state) {
        HistoryRing ring(state.Memory);
        for (; when <= now; when = when.addSecs(interval)) {
            m_weather.AdvanceTo(when);
            ring.Append(m_weather.Record(), when);
        }
    });
    m_nextRecord = when;
    m_weather.AdvanceTo(now);
    m_today = now.date();
    m_console.WithState([](ConsoleState& state) {
        const QTime time = QTime::currentTime();
        state.RestartDayExtremes(time.hour(), time.minute());
    });
    Publish();

    connect(&m_timer, &QTimer::timeout, this, &DemoConsole::Tick);
    m_timer.start(kTickInterval);
}

void DemoConsole::Tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_weather.AdvanceTo(now);
    Publish();
    while (m_nextRecord <= now) {
        const HistoryRecord record = m_weather.Record();
        m_console.WithState([&](ConsoleState& state) { HistoryRing(state.Memory).Append(record, m_nextRecord); });
        m_nextRecord = m_nextRecord.addSecs(RecordingIntervalSeconds());
    }
}

void DemoConsole::Publish()
{
    const QDateTime now = QDateTime::currentDateTime();
    const bool newDay = now.date() != m_today;
    m_today = now.date();
    m_console.WithState([&](ConsoleState& state) {
        m_weather.FillReadings(state.Current);
        if (newDay)
            state.RestartDayExtremes(now.time().hour(), now.time().minute());
        for (auto [set, command, maximum, timed] :
             {std::tuple{&state.MaxRecord, ItemList::kMaxRecord, true, false},
              std::tuple{&state.MinRecord, ItemList::kMinRecord, false, false},
              std::tuple{&state.DayMax, ItemList::kDayMax, true, true},
              std::tuple{&state.DayMin, ItemList::kDayMin, false, true}}) {
            for (const ItemCode code : ItemList::ItemsOf(command)) {
                const auto reading = state.Current.Value(code);
                if (!Passes(reading, set->Value(code), maximum))
                    continue;
                set->Set(code, *reading);
                if (timed)
                    set->SetTime(code, now.time().hour(), now.time().minute());
            }
        }
    });
}

int DemoConsole::RecordingIntervalSeconds()
{
    const auto interval
        = m_console.WithState([](const ConsoleState& state) { return ConsoleSettings::RecordingInterval(state.Memory); });
    return interval && *interval > 0 ? *interval : kFallbackInterval;
}
