#pragma once

#include "station/MessageBoxes.h"

#include <QTextStream>

// The store's message boxes, as lines on the error stream.
class ErrorStreamBoxes : public MessageBoxes {
public:
    explicit ErrorStreamBoxes(QTextStream& err) : m_err(err) { }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        m_err << "skyrill-cli: " << request.text << '\n';
        m_err.flush();
        return request.defaultButton;
    }

private:
    QTextStream& m_err;
};
