#include "store/BackgroundQuickCheck.h"

#include "store/DatabaseError.h"
#include "store/DatabaseRepair.h"
#include "store/SqliteConnection.h"

#include <sqlite3.h>

BackgroundQuickCheck::BackgroundQuickCheck(const QString& path)
    : m_finding(m_promise.get_future())
    , m_thread([this, path](const std::stop_token& stop) { Run(stop, path); })
{
}

BackgroundQuickCheck::~BackgroundQuickCheck()
{
    m_thread.request_stop();
    {
        std::lock_guard lock(m_mutex);
        if (m_running)
            sqlite3_interrupt(m_running);
    }
    m_thread.join();
}

QString BackgroundQuickCheck::Finding()
{
    return m_finding.get();
}

void BackgroundQuickCheck::Run(const std::stop_token& stop, const QString& path)
{
    try {
        m_promise.set_value(Check(stop, path));
    } catch (...) {
        m_promise.set_exception(std::current_exception());
    }
}

QString BackgroundQuickCheck::Check(const std::stop_token& stop, const QString& path)
{
    // The connection is closed before the verdict is out: closing it takes
    // locks of the file's log that the writer waiting for the verdict needs.
    SqliteConnection connection(path);
    {
        std::lock_guard lock(m_mutex);
        if (stop.stop_requested())
            throw DatabaseError(DatabaseFailure::NotOpen, path);
        m_running = connection.Handle();
    }
    const auto checked = [this] {
        std::lock_guard lock(m_mutex);
        m_running = nullptr;
    };
    try {
        const QString finding = DatabaseRepair::QuickCheck(connection);
        checked();
        return finding;
    } catch (...) {
        checked();
        throw;
    }
}
