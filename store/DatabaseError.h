#pragma once

#include <QString>

#include <stdexcept>

// A failure of the database layer. Raised inside the store and caught by each
// of its operations, which shows the text and reports failure to its caller.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }

    const QString& Text() const { return m_text; }

private:
    QString m_text;
};
