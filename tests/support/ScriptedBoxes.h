#pragma once

#include "station/MessageBoxes.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>

// The message boxes of a test, from any thread. A test expects a box either
// before it comes, by scripting its answer (Answer), or after, by taking it
// (Take, TakeTexts). A box expected neither way fails the test, and so does
// an answer no box used; both are checked when the boxes are destroyed. A box
// without a scripted answer gets its default button.
class ScriptedBoxes : public MessageBoxes {
public:
    ScriptedBoxes() = default;
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    ~ScriptedBoxes() override
    {
        for (const Box& box : m_untaken)
            if (!box.scripted)
                ADD_FAILURE() << "unexpected box: " << box.request.text.toStdString();
        EXPECT_TRUE(m_answers.isEmpty()) << m_answers.size() << " expected box(es) not shown";
    }

    // The next box is expected and answered so.
    void Answer(BoxResult answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.append(answer);
    }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        const std::lock_guard lock(m_mutex);
        const bool scripted = !m_answers.isEmpty();
        m_shown.append(request);
        m_untaken.append({request, scripted});
        return scripted ? m_answers.takeFirst() : request.defaultButton;
    }

    // Every box shown so far, oldest first.
    QList<MessageBoxRequest> Shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

    // The boxes shown since the last take, oldest first; the test has seen them.
    QList<MessageBoxRequest> Take()
    {
        const std::lock_guard lock(m_mutex);
        QList<MessageBoxRequest> taken;
        for (const Box& box : m_untaken)
            taken.append(box.request);
        m_untaken.clear();
        return taken;
    }

    // The texts of the boxes Take would return.
    QStringList TakeTexts()
    {
        QStringList texts;
        for (const MessageBoxRequest& box : Take())
            texts.append(box.text);
        return texts;
    }

private:
    struct Box {
        MessageBoxRequest request;
        bool scripted; // answered as the test said, so expected
    };

    mutable std::mutex m_mutex;
    QList<BoxResult> m_answers;
    QList<MessageBoxRequest> m_shown;
    QList<Box> m_untaken;
};
