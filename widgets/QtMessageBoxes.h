#pragma once

#include "station/MessageBoxes.h"

#include <functional>
#include <memory>

class NoticeBoxQueue;
class UiThreadCall;

// The program's message boxes. Every box is shown by the user-interface
// thread; a worker thread that raises one waits until the user has answered.
// After the user-interface calls are closed (shutdown) a box is no longer
// shown and the caller gets the safe answer at once: Cancel or No where the
// box asks, OK where it only informs. A notice never waits: its box is
// queued for the user-interface thread and shown one at a time.
class QtMessageBoxes : public MessageBoxes {
public:
    // Shows one box modally and returns the answer; runs on the user-interface thread.
    using Presenter = std::function<BoxResult(const MessageBoxRequest&)>;

    explicit QtMessageBoxes(UiThreadCall& uiThread, Presenter presenter = ShowMessageBox);

    ~QtMessageBoxes() override;

    BoxResult Show(const MessageBoxRequest& request) override;
    void Notify(const MessageBoxRequest& request) override;

    // A QMessageBox with the icon, buttons, default button and caption asked for.
    static BoxResult ShowMessageBox(const MessageBoxRequest& request);

    // The answer of a box that could not be shown.
    static BoxResult UnansweredResult(BoxButtons buttons);

private:
    UiThreadCall& m_uiThread;
    Presenter m_presenter;
    // Used on the user-interface thread only; shared with the posted calls.
    std::shared_ptr<NoticeBoxQueue> m_notices;
};
