#include "ConsoleFixture.h"

#include "link/ConsoleJobs.h"
#include "link/ConsoleReader.h"
#include "tools/simulator/Fault.h"

#include <algorithm>
#include <future>
#include <latch>
#include <ostream>

namespace {

using Kind = RecordingView::Kind;

class ConsoleJobsTest : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        ASSERT_TRUE(m_link->ConnectStation());
    }

    JobEnvironment Environment()
    {
        return {*m_link,
                m_document.StationDataShared(),
                m_boxes,
                m_view,
                [this] { ++m_liveReadsRequested; },
                QStringLiteral("Success"),
                QStringLiteral("Failure"),
                kBusyPoll,
                RetryWaits{std::chrono::milliseconds(1), std::chrono::milliseconds(1)}};
    }

    std::atomic<int> m_liveReadsRequested{0};
};

struct JobCase {
    const char* name;
    JobKind kind;
    std::uint8_t command; // the inner command of its first exchange
    bool asksForLiveRead;

    friend void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }
};

class EveryJob : public ConsoleJobsTest, public testing::WithParamInterface<JobCase> { };

TEST_P(EveryJob, ReportsSuccessWhenTheConsoleAnswered)
{
    ConsoleJobs jobs(Environment());
    jobs.StartJob(GetParam().kind, StationData());
    jobs.WaitForAll();

    EXPECT_GE(m_console.ExchangeCount(GetParam().command), 1);
    const auto boxes = m_boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Success"));
    EXPECT_EQ(boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(boxes[0].caption.isEmpty());
    EXPECT_EQ(m_liveReadsRequested, GetParam().asksForLiveRead ? 1 : 0);
    const auto events = m_view.Events();
    EXPECT_EQ(events.size() == 1 && events[0].kind == Kind::MemoryCleared, GetParam().kind == JobKind::ClearMemory);
}

TEST_P(EveryJob, ReportsFailureWhenTheConsoleDidNotAnswer)
{
    m_console.InjectFault(Fault{.kind = Fault::Kind::Silence});
    ConsoleJobs jobs(Environment());
    jobs.StartJob(GetParam().kind, StationData());
    jobs.WaitForAll();

    const auto boxes = m_boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Failure"));
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
    EXPECT_TRUE(m_view.Events().empty()); // in particular no "Successfully Deleted"
}

INSTANTIATE_TEST_SUITE_P(Jobs, EveryJob,
                         testing::Values(JobCase{"ClearDayMaxMin", JobKind::ClearDayMaxMin, 0x09, true},
                                         JobCase{"ResetMaxMin", JobKind::ResetMaxMin, 0x03, true},
                                         JobCase{"WriteSettings", JobKind::WriteSettings, 0x03, true},
                                         JobCase{"WriteAlarms", JobKind::WriteAlarms, 0x03, true},
                                         JobCase{"WriteRainTotals", JobKind::WriteRainTotals, 0x03, true},
                                         JobCase{"ClearMemory", JobKind::ClearMemory, 0x0B, false}));

TEST_F(ConsoleJobsTest, RainTotalsAreReadBackAndAFailureWhenTheConsoleDidNotKeepThem)
{
    StationData corrected;
    // In 0.1 mm, as the rain totals dialog prepares them.
    corrected.Current.RainDay = 25;
    corrected.Current.RainWeek = 120;
    corrected.Current.RainMonth = 480;
    corrected.Current.RainYear = 6120;
    corrected.Current.RainTotals = 23456;
    const struct {
        bool consoleKeeps;
        const char* box;
    } cases[] = {{true, "Success"}, {false, "Failure"}};
    for (const auto& [consoleKeeps, box] : cases) {
        m_console.ClearFaults();
        if (!consoleKeeps)
            m_console.InjectFault(Fault{.kind = Fault::Kind::ForgetWrite, .command = 0x03});
        if (!consoleKeeps)
            corrected.Current.RainDay = 30; // not what the console holds from the first case
        ConsoleJobs jobs(Environment());
        jobs.StartJob(JobKind::WriteRainTotals, corrected);
        jobs.WaitForAll();
        EXPECT_EQ(m_boxes.TakeTexts(), QStringList{QString::fromLatin1(box)}) << box;
    }
    m_console.ClearFaults();
    StationData read;
    ASSERT_TRUE(ConsoleReader(*m_link).ReadCurrent(read));
    EXPECT_FLOAT_EQ(read.Current.RainDay, 2.5F); // the first write's, kept
    EXPECT_FLOAT_EQ(read.Current.RainTotals, 2345.6F);
}

TEST_F(ConsoleJobsTest, ClearingTheDailyRecordsRefreshesTheDocumentsSettings)
{
    m_console.WriteMemory(0x0D, std::vector<std::uint8_t>{0x05}); // a time zone the document does not know yet
    ConsoleJobs jobs(Environment());
    jobs.StartJob(JobKind::ClearDayMaxMin, StationData());
    jobs.WaitForAll();
    EXPECT_EQ(m_boxes.TakeTexts(), QStringList{QStringLiteral("Success")});
    StationData expected;
    std::vector<std::uint8_t> image = m_console.ReadMemory(0, 512);
    DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize>(image.data(), kSettingsImageSize), expected);
    EXPECT_EQ(m_document.Snapshot().TimeZone, expected.TimeZone);
    EXPECT_EQ(m_document.Snapshot().Params.PressureUnit, expected.Params.PressureUnit);
}

// The worker's live read holds the console; a job started meanwhile waits
// for it, runs after it, and the worker's next tick reads the console again.
class BlockingSteps : public CountingSteps {
public:
    using CountingSteps::CountingSteps;

    bool ReadCurrent() override
    {
        const bool read = CountingSteps::ReadCurrent();
        if (m_first.exchange(false)) {
            inLiveRead.count_down();
            release.wait();
        }
        return read;
    }

    std::latch inLiveRead{1};
    std::latch release{1};

private:
    std::atomic<bool> m_first{true};
};

TEST_F(ConsoleJobsTest, AJobWaitsForARunningLiveReadAndIsFollowedByAnother)
{
    BlockingSteps steps(m_document, *m_link, m_view);
    PollingWorker& worker = StartWorker(&steps);
    std::atomic<std::size_t> countersAtRequest{0};
    std::promise<void> jobWaiting;
    JobEnvironment environment = Environment();
    environment.requestLiveRead = [&] {
        countersAtRequest = m_view.Counters().size();
        worker.RequestLiveRead();
    };
    environment.waitingForConsole = [&jobWaiting] { jobWaiting.set_value(); };
    ConsoleJobs jobs(environment);

    steps.inLiveRead.wait();
    jobs.StartJob(JobKind::ClearDayMaxMin, StationData());
    EXPECT_EQ(jobWaiting.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(m_console.ExchangeCount(0x09), 0);
    EXPECT_TRUE(m_boxes.Shown().isEmpty());

    steps.release.count_down();
    jobs.WaitForAll();
    EXPECT_EQ(m_console.ExchangeCount(0x09), 1);
    EXPECT_EQ(m_boxes.TakeTexts(), QStringList{QStringLiteral("Success")});

    ASSERT_TRUE(m_view.WaitUntil(CountReached(6)));
    worker.Stop();
    const auto counters = m_view.Counters();
    // The tick under way when the job asked may still end as it was; the one after reads live.
    const auto next = std::find_if(counters.begin() + static_cast<std::ptrdiff_t>(countersAtRequest.load()),
                                   counters.end(), [](const auto& e) { return e.pollTick == 30; });
    ASSERT_NE(next, counters.end());
    EXPECT_LE(next - counters.begin() - static_cast<std::ptrdiff_t>(countersAtRequest.load()), 1);
}

} // namespace
