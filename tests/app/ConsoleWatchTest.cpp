#include "app/shell/ConsoleWatch.h"

#include <gtest/gtest.h>

namespace {

using State = ConsoleStatus::State;
using Sample = ConsoleWatch::Sample;

const QDateTime kStart(QDate(2026, 5, 4), QTime(12, 0, 0));
constexpr std::chrono::seconds kSearchTime{30};

QDateTime At(int seconds)
{
    return kStart.addSecs(seconds);
}

const Sample kNothing{};
const Sample kHeardTwo{.answers = 2};
const Sample kChosenSilent{.name = QStringLiteral("Garden"), .address = QStringLiteral("10.0.0.7:45000"), .answers = 1};
const Sample kConnected{
    .connected = true, .name = QStringLiteral("Garden"), .address = QStringLiteral("10.0.0.7:45000"), .answers = 1};

TEST(ConsoleWatch, SearchesUntilTheSearchTimeThenSaysNoneWasFoundAndGivesTheNoticeOnce)
{
    ConsoleWatch watch(kStart, kSearchTime);
    EXPECT_EQ(watch.Update(kNothing, At(29)), (ConsoleStatus{.state = State::Searching}));
    EXPECT_FALSE(watch.TakeNoneFoundNotice(At(29)));
    EXPECT_EQ(watch.Update(kNothing, At(30)), (ConsoleStatus{.state = State::NoneFound}));
    EXPECT_TRUE(watch.TakeNoneFoundNotice(At(30)));
    EXPECT_FALSE(watch.TakeNoneFoundNotice(At(31)));
}

TEST(ConsoleWatch, AnyAnswerKeepsItSearchingAndTheNoticeAway)
{
    ConsoleWatch watch(kStart, kSearchTime);
    EXPECT_EQ(watch.Update(kHeardTwo, At(5)), (ConsoleStatus{.state = State::Searching, .answers = 2}));
    EXPECT_EQ(watch.Update(kHeardTwo, At(60)), (ConsoleStatus{.state = State::Searching, .answers = 2}));
    // Forgotten again (the watchdog starts discovery over): still heard once.
    watch.Update(kNothing, At(61));
    EXPECT_FALSE(watch.TakeNoneFoundNotice(At(61)));
}

TEST(ConsoleWatch, AConsoleThatStopsAnsweringIsShownSinceItsLastAnswer)
{
    ConsoleWatch watch(kStart, kSearchTime);
    EXPECT_EQ(watch.Update(kConnected, At(3)),
              (ConsoleStatus{.state = State::Connected, .name = kConnected.name, .address = kConnected.address}));
    watch.Update(kConnected, At(10));
    EXPECT_EQ(watch.Update(kNothing, At(11)), (ConsoleStatus{.state = State::NotAnswering, .since = At(10)}));
    EXPECT_EQ(watch.Update(kChosenSilent, At(90)), (ConsoleStatus{.state = State::NotAnswering, .since = At(10)}));
    EXPECT_FALSE(watch.TakeNoneFoundNotice(At(90)));
}

TEST(ConsoleWatch, AChosenConsoleThatNeverAnsweredIsNotAnsweringSinceTheStartOnceTheSearchTimePassed)
{
    ConsoleWatch watch(kStart, kSearchTime);
    EXPECT_EQ(watch.Update(kChosenSilent, At(10)), (ConsoleStatus{.state = State::Searching, .answers = 1}));
    EXPECT_EQ(watch.Update(kChosenSilent, At(30)), (ConsoleStatus{.state = State::NotAnswering, .since = kStart}));
}

} // namespace
