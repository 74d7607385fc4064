#pragma once

#include "texts/ConsoleStatus.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

class StationLink;

// Tells, from what the link knows each time the window asks, where the
// program stands with the console. A console chosen by its address that
// never answered, or no console heard at all, is only called so once the
// search time has passed, so the first seconds of a start read "searching".
class ConsoleWatch {
public:
    struct Sample {
        bool connected = false;
        QString name{};
        QString address{}; // host:port of the chosen console; empty while none is chosen
        int answers = 0;   // consoles discovery has heard
    };
    static Sample Read(const StationLink& link);
    // A console is chosen and its connection stands.
    static bool Connected(const StationLink& link);

    ConsoleWatch(QDateTime start, std::chrono::milliseconds searchTime);

    ConsoleStatus Update(const Sample& sample, const QDateTime& now);
    // True once in a run: the search time passed and no console answered
    // discovery or a connection. Call after Update.
    bool TakeNoneFoundNotice(const QDateTime& now);

private:
    bool SearchOver(const QDateTime& now) const;

    const QDateTime m_start;
    const std::chrono::milliseconds m_searchTime;
    std::optional<QDateTime> m_lastAnswered;
    bool m_heardAny = false;
    bool m_noticeGiven = false;
};
