#pragma once

#include <QString>

#include <future>
#include <mutex>
#include <thread>

struct sqlite3;

// SQLite's quick check of a database file on a connection and a thread of its
// own, started at once, so that what needs the verdict (the first write into
// the file) waits only for what is left of it: the reading of a whole file,
// seconds on a slow card, overlaps whatever comes before that write. What it
// checks is the file as committed when the check began, the same as a check
// run on the writing connection would see. Destruction interrupts the check
// and waits for its thread.
class BackgroundQuickCheck {
public:
    explicit BackgroundQuickCheck(const QString& path);
    ~BackgroundQuickCheck();
    BackgroundQuickCheck(const BackgroundQuickCheck&) = delete;
    BackgroundQuickCheck& operator=(const BackgroundQuickCheck&) = delete;

    // Once: waits for the verdict, empty when the check found nothing wrong,
    // else its first finding. Throws the DatabaseError that kept it from running.
    QString Finding();

private:
    void Run(const std::stop_token& stop, const QString& path);
    QString Check(const std::stop_token& stop, const QString& path);

    std::promise<QString> m_promise;
    std::future<QString> m_finding;
    std::mutex m_mutex;
    sqlite3* m_running = nullptr; // the check's connection while it checks, for an interrupt
    std::jthread m_thread;
};
