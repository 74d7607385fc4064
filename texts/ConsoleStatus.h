#pragma once

#include <QDateTime>
#include <QString>

// Where the program stands with the console, as the first status pane says it.
struct ConsoleStatus {
    enum class State { Searching, Connected, NotAnswering, NoneFound };

    State state = State::Searching;
    int answers = 0;   // Searching: consoles heard so far
    QString name{};    // Connected
    QString address{}; // Connected: host:port
    QDateTime since{}; // NotAnswering: when it last answered

    bool operator==(const ConsoleStatus&) const = default;
};
