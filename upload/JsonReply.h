#pragma once

#include <QByteArray>
#include <QString>

// A service's JSON answer read for what a judge needs: an error's code and
// its text, in the shapes the services use ({"error": {"code": ...,
// "description"|"message": ...}} or {"error": "..."}).
// A body that is no JSON object counts as its first line of text.
class JsonReply {
public:
    explicit JsonReply(const QByteArray& body);

    // Empty when the answer names no error.
    QString ErrorCode() const { return m_code; }
    // What the answer says, for the user: the error's text, else the first line.
    QString ErrorText() const { return m_text; }

private:
    QString m_code;
    QString m_text;
};
