#include "ConsoleFixture.h"

#include "store/DatabaseError.h"
#include "tools/simulator/HistoryLayout.h"

#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Kind = RecordingView::Kind;

// The boxes of a program left at its desk: a box that waits for an answer
// never gets one (until the test ends), a notice is only kept.
class NobodyAtTheDesk : public MessageBoxes {
public:
    ~NobodyAtTheDesk() override { Leave(); }

    // The end of the test: a box still waiting is let go.
    void Leave()
    {
        {
            std::lock_guard lock(m_mutex);
            m_leaving = true;
        }
        m_left.notify_all();
    }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        std::unique_lock lock(m_mutex);
        m_waitedOn.append(request.text);
        m_left.wait(lock, [this] { return m_leaving; });
        return request.defaultButton;
    }

    void Notify(const MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_mutex);
        m_notices.append(request.text);
    }

    QStringList WaitedOn() const
    {
        std::lock_guard lock(m_mutex);
        return m_waitedOn;
    }
    QStringList Notices() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_leaving = false;
    QStringList m_waitedOn;
    QStringList m_notices;
};

// A disk that fills up, for the first connection opened on one database while
// it is installed (the document's store): SQLite refuses to grow the file past
// the pages it has. Later connections, opened and closed by the test, are left
// alone.
class FillingDisk {
public:
    explicit FillingDisk(const QString& databasePath)
    {
        s_path = QFileInfo(databasePath).absoluteFilePath().toStdString();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened)); // SQLite's own way of naming the entry
    }
    ~FillingDisk()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        s_connection = nullptr;
    }
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

    static void SetFull(bool full)
    {
        const std::lock_guard lock(s_mutex);
        ASSERT_NE(s_connection, nullptr);
        sqlite3_exec(s_connection, full ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 1073741823", nullptr,
                     nullptr, nullptr);
    }

private:
    static int Opened(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        const char* file = sqlite3_db_filename(connection, "main");
        const std::lock_guard lock(s_mutex);
        if (s_connection == nullptr && file != nullptr && s_path == file)
            s_connection = connection;
        return SQLITE_OK;
    }

    static inline std::mutex s_mutex;
    static inline std::string s_path;
    static inline sqlite3* s_connection = nullptr;
};

long long StoredRecords(const QString& databasePath)
{
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0)
        return -1;
    return store.CountRange(-1e9, 1e9).value_or(-1);
}

// The tick of each live read and of each failed download, in order: "L" and "F".
QString LiveReadsAndFailures(const std::vector<RecordingView::Event>& events)
{
    QString trace;
    for (const auto& event : events) {
        if (event.kind == Kind::Counters && event.pollTick > 0 && event.pollTick % PollingWorker::kLiveReadPeriod == 0)
            trace += u'L';
        else if (event.kind == Kind::DownloadFailed)
            trace += u'F';
    }
    return trace;
}

class UnattendedStation : public ConsoleFixture {
protected:
    void TearDown() override
    {
        m_nobody.Leave();
        ConsoleFixture::TearDown();
    }

    NobodyAtTheDesk m_nobody;
};

TEST_F(UnattendedStation, AFullDiskDuringThePeriodicDownloadStopsNeitherLiveReadsNorLaterDownloads)
{
    ASSERT_TRUE(QDir().mkpath(m_dataDir.path() + QStringLiteral("/unattended")));
    HistoryLayout layout;
    layout.recordsInNewestPage = 10;
    layout.firstRecordTime = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    m_console.LayOutHistory(layout);
    const FillingDisk disk(m_dataDir.path() + QStringLiteral("/unattended/Tallowfen.db"));
    CBrelvaneDoc document(m_dataDir.path() + QStringLiteral("/unattended"), m_nobody);
    CountingSteps steps(document, *m_link, m_view);

    // The first download goes in; then the disk fills up while the console records on.
    constexpr int kFailedDownloads = 4;
    std::atomic<int> downloadsSeen{0};
    steps.duringDownload = [&] {
        const int download = ++downloadsSeen;
        if (download == 2) {
            FillingDisk::SetFull(true);
            for (int index = 10; index < 50; ++index)
                m_console.RecordHistory(HistoryLayout::SyntheticRecord(index),
                                        layout.firstRecordTime.addSecs(300 * index));
        }
        if (download == 2 + kFailedDownloads)
            FillingDisk::SetFull(false); // room again
    };
    StartWorker(&steps);

    ASSERT_TRUE(m_view.WaitUntil([&](const auto&) {
        return downloadsSeen >= 2 + kFailedDownloads && StoredRecords(document.DatabasePath()) == 50;
    }));
    m_worker->Stop();

    // Nothing waited for a person; the failures were told without waiting.
    EXPECT_TRUE(m_nobody.WaitedOn().isEmpty());
    const QStringList notices = m_nobody.Notices();
    ASSERT_EQ(notices.size(), kFailedDownloads);
    EXPECT_TRUE(std::all_of(notices.begin(), notices.end(),
                            [&notices](const QString& notice) { return notice == notices.front(); }));
    EXPECT_EQ(notices.front(), DatabaseError(DatabaseFailure::DiskFull, document.DatabasePath()).Text());
    // Live reads went on all along, and each failed download waited twice as
    // many cycles as the one before: 1, 2, 4.
    const QString trace = LiveReadsAndFailures(m_view.Events());
    const auto firstFailure = trace.indexOf(u'F');
    ASSERT_GE(firstFailure, 0);
    EXPECT_EQ(trace.mid(firstFailure, trace.lastIndexOf(u'F') - firstFailure + 1),
              QStringLiteral("FLLFLLLLFLLLLLLLLF"));
}

} // namespace
