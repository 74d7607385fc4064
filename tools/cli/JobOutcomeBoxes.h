#pragma once

#include "station/MessageBoxes.h"

// The boxes a console job shows at its end, kept instead of shown: the
// command tells the outcome in its own words.
class JobOutcomeBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override
    {
        m_failed = m_failed || request.icon == BoxIcon::Error;
        return request.defaultButton;
    }

    bool AnyFailed() const { return m_failed; }

private:
    bool m_failed = false;
};
