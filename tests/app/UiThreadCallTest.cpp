#include "widgets/QtMessageBoxes.h"
#include "widgets/UiThreadCall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <future>

namespace {

// Lets the user-interface thread handle posted work until the future is ready.
template <typename T>
T ServeUntilReady(std::future<T>& future)
{
    while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return future.get();
}

TEST(UiThreadCall, RunsWorkOfAnotherThreadOnTheUserInterfaceThreadAndWaitsForIt)
{
    UiThreadCall uiThread;
    QThread* workThread = nullptr;
    auto done = std::async(std::launch::async, [&] {
        return uiThread.RunForResult([&] {
            workThread = QThread::currentThread();
            return 42;
        });
    });
    EXPECT_EQ(ServeUntilReady(done), 42);
    EXPECT_EQ(workThread, QCoreApplication::instance()->thread());
}

TEST(UiThreadCall, CloseReleasesAWaitingThreadAndTheWorkNeverRuns)
{
    UiThreadCall uiThread;
    std::atomic<bool> ran{false};
    std::promise<void> posted;
    auto done = std::async(std::launch::async, [&] {
        posted.set_value();
        return uiThread.Run([&] { ran = true; });
    });
    posted.get_future().wait();
    // The user-interface thread shuts down without ever serving the call.
    uiThread.Close();
    EXPECT_FALSE(done.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(uiThread.Run([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(QtMessageBoxes, AWorkerBoxIsShownByTheUserInterfaceThreadWithTheUsersAnswer)
{
    UiThreadCall uiThread;
    QThread* shownOn = nullptr;
    MessageBoxRequest shown;
    QtMessageBoxes boxes(uiThread, [&](const MessageBoxRequest& request) {
        shownOn = QThread::currentThread();
        shown = request;
        return BoxResult::Ok;
    });
    MessageBoxRequest failure;
    failure.text = QStringLiteral("Failure");
    failure.icon = BoxIcon::Error;
    auto answer = std::async(std::launch::async, [&] { return boxes.Show(failure); });
    EXPECT_EQ(ServeUntilReady(answer), BoxResult::Ok);
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(shown.text, QStringLiteral("Failure"));
    EXPECT_EQ(shown.icon, BoxIcon::Error);
}

TEST(QtMessageBoxes, AfterShutdownAConfirmationIsRefusedWithoutABox)
{
    UiThreadCall uiThread;
    int presented = 0;
    QtMessageBoxes boxes(uiThread, [&](const MessageBoxRequest&) {
        ++presented;
        return BoxResult::Ok;
    });
    uiThread.Close();
    MessageBoxRequest confirmation;
    confirmation.buttons = BoxButtons::OkCancel;
    confirmation.defaultButton = BoxResult::Cancel;
    auto answer = std::async(std::launch::async,
                             [&] { return std::pair(boxes.Show(confirmation), boxes.Show(MessageBoxRequest{})); });
    EXPECT_EQ(answer.get(), std::pair(BoxResult::Cancel, BoxResult::Ok));
    QCoreApplication::processEvents();
    EXPECT_EQ(presented, 0);
}

MessageBoxRequest Notice(const QString& text)
{
    MessageBoxRequest request;
    request.text = text;
    request.icon = BoxIcon::Error;
    return request;
}

TEST(QtMessageBoxes, NoticesOfWorkersDoNotWaitAndOpenOneBoxAtATimeWithoutRepeats)
{
    UiThreadCall uiThread;
    QStringList presented;
    int open = 0;
    int mostOpen = 0;
    QtMessageBoxes* notices = nullptr;
    QtMessageBoxes boxes(uiThread, [&](const MessageBoxRequest& request) {
        presented.append(request.text);
        mostOpen = std::max(mostOpen, ++open);
        if (request.text == QStringLiteral("Disk full")) {
            // While the box is open its own event loop runs: more notices come in.
            notices->Notify(Notice(QStringLiteral("Disk full")));
            notices->Notify(Notice(QStringLiteral("Cannot read")));
            QCoreApplication::processEvents();
        }
        --open;
        return BoxResult::Ok;
    });
    notices = &boxes;
    auto told = std::async(std::launch::async, [&] {
        boxes.Notify(Notice(QStringLiteral("Disk full")));
        boxes.Notify(Notice(QStringLiteral("Disk full")));
    });
    told.get(); // returned before any box was shown
    EXPECT_TRUE(presented.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(presented, QStringList({QStringLiteral("Disk full"), QStringLiteral("Cannot read")}));
    EXPECT_EQ(mostOpen, 1);
}

} // namespace
