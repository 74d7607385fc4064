#pragma once

#include "station/MessageBoxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <vector>

// Answers the boxes a test expects, in order, and fails on any other. Jobs
// show theirs from their own threads.
class ScriptedBoxes : public MessageBoxes {
public:
    ~ScriptedBoxes() override { EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected box(es) not shown"; }

    void Answer(BoxResult answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.push_back(answer);
    }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        const std::lock_guard lock(m_mutex);
        m_shown.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
            return BoxResult::Cancel;
        }
        const BoxResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<MessageBoxRequest> Shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<BoxResult> m_answers;
    std::vector<MessageBoxRequest> m_shown;
};
