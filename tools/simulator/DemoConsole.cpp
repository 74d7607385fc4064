#include "tools/simulator/DemoConsole.h"

#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemList.h"
#include "tools/simulator/SharedConsole.h"

#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <span>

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
    , m_seed(seed)
    , m_weather(seed, StartOfHistory(QDateTime::currentDateTime()))
{
    const QDateTime now = QDateTime::currentDateTime();
    m_nextRecord = StartOfHistory(now);
    RecordUntil(now);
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

void DemoConsole::KeepMemoryIn(const QString& path)
{
    m_memoryFile = path;
    if (ContinueSavedMemory())
        Publish();
    SaveMemory();
}

bool DemoConsole::ContinueSavedMemory()
{
    QFile file(m_memoryFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray saved = file.read(ConsoleMemory::kSize + 1);
    if (saved.size() != ConsoleMemory::kSize)
        return false; // not a memory this console saved: keep the one made up at start
    const auto newest = m_console.WithState([&](ConsoleState& state) {
        state.Memory.Write(0,
                           std::span(reinterpret_cast<const std::uint8_t*>(saved.constData()), ConsoleMemory::kSize));
        return HistoryRing(state.Memory).NewestRecordTime();
    });
    const QDateTime now = QDateTime::currentDateTime();
    if (newest && *newest < now) {
        m_weather = DemoWeather(m_seed, *newest);
        m_nextRecord = newest->addSecs(RecordingIntervalSeconds());
    } else {
        m_nextRecord = now;
    }
    RecordUntil(now);
    m_weather.AdvanceTo(now);
    return true;
}

void DemoConsole::SaveMemory() const
{
    if (m_memoryFile.isEmpty())
        return;
    const std::vector<std::uint8_t> bytes
        = m_console.WithState([](const ConsoleState& state) { return state.Memory.Read(0, ConsoleMemory::kSize); });
    // A whole file or none: a run that ends while saving leaves the last one.
    QSaveFile file(m_memoryFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.commit();
    }
}

bool DemoConsole::RecordUntil(const QDateTime& now)
{
    bool recorded = false;
    for (; m_nextRecord <= now; m_nextRecord = m_nextRecord.addSecs(RecordingIntervalSeconds())) {
        m_weather.AdvanceTo(m_nextRecord);
        const HistoryRecord record = m_weather.Record();
        m_console.WithState([&](ConsoleState& state) { HistoryRing(state.Memory).Append(record, m_nextRecord); });
        recorded = true;
    }
    return recorded;
}

void DemoConsole::Tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (RecordUntil(now))
        SaveMemory();
    m_weather.AdvanceTo(now);
    Publish();
}

void DemoConsole::Publish()
{
    const QDateTime now = QDateTime::currentDateTime();
    const bool newDay = now.date() != m_today;
    m_today = now.date();
    m_console.WithState([&](ConsoleState& state) {
        // Totals the program wrote since the last publication are the console's now.
        const auto kept = ConsoleSettings::RainTotalTenths(state.Memory);
        if (kept != m_publishedRainTotals)
            m_weather.CorrectRainTotals(kept);
        m_weather.FillReadings(state.Current);
        m_publishedRainTotals = m_weather.RainTotalTenths();
        ConsoleSettings::WriteRainTotalTenths(state.Memory, m_publishedRainTotals);
        if (newDay)
            state.RestartDayExtremes(now.time().hour(), now.time().minute());
        for (auto [set, command, maximum, timed] : {std::tuple{&state.MaxRecord, ItemList::kMaxRecord, true, false},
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
    const auto interval = m_console.WithState(
        [](const ConsoleState& state) { return ConsoleSettings::RecordingInterval(state.Memory); });
    return interval && *interval > 0 ? *interval : kFallbackInterval;
}
