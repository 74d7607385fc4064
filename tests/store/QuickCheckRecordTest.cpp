#include "support/StoreTestSupport.h"

#include "store/DatabaseIdentity.h"
#include "store/QuickCheckRecord.h"
#include "store/SqliteConnection.h"

#include <QDateTime>
#include <QFile>

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr int kRows = 3000;

QString RecordPath(const QString& database)
{
    return QuickCheckRecord::PathFor(database);
}

void ChangeRecord(const QString& database, const std::function<void(QuickCheckRecord&)>& change)
{
    auto record = QuickCheckRecord::Read(database);
    ASSERT_TRUE(record.has_value());
    change(*record);
    record->Write(database);
}

void ChangeRecordBytes(const QString& database, const std::function<void(QByteArray&)>& change)
{
    QFile file(RecordPath(database));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    change(bytes);
    ASSERT_TRUE(file.resize(0));
    file.write(bytes);
}

// Bytes in the middle of the file overwritten, as a program that knows nothing of SQLite would.
void OverwriteMiddle(const QString& database)
{
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(file.size() / 2));
    file.write(QByteArray(8192, '\xA5'));
}

void AppendRow(CRecordStore& store, double time)
{
    EXPECT_EQ(store.AppendRecord(RecordAt(time)), 0);
}

class QuickCheckRecordTest : public StoreTest {
protected:
    // A new sound file the store wrote, checked and closed: the record beside it vouches for it.
    void MakeSoundFile()
    {
        m_store.Close();
        for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(DatabasePath() + part);
        ASSERT_EQ(m_store.Open(DatabasePath()), 0);
        ASSERT_EQ(m_store.BeginTransaction(), 0);
        for (int i = 0; i < kRows; ++i)
            Append(RecordAt(At(2024, 1, 1) + i * OleDate::kOneSecond * 60, 0.1F));
        ASSERT_EQ(m_store.CommitTransaction(), 0);
        m_store.Close();
    }
};

TEST_F(QuickCheckRecordTest, OnlyAFileLeftAsTheStoreLeftItAfterACheckOfTheLastDayIsWrittenUnchecked)
{
    const QString path = DatabasePath();
    const struct {
        const char* what;
        std::function<void()> between;
        bool checkedAgain;
        bool writable;
    } cases[] = {
        {"nothing in between", [] {}, false, true},
        {"the store wrote into it again",
         [&] {
             ASSERT_EQ(m_store.Open(path), 0);
             AppendRow(m_store, At(2025, 1, 1));
             m_store.Close();
         },
         false, true},
        {"another program wrote through SQLite",
         [&] { SqliteConnection(path).Execute("UPDATE Records SET Light = Light + 1 WHERE rowid = 7"); }, true, true},
        {"another program overwrote bytes while the store was writing",
         [&] {
             ASSERT_EQ(m_store.Open(path), 0);
             ASSERT_EQ(m_store.BeginTransaction(), 0);
             AppendRow(m_store, At(2025, 1, 1));
             OverwriteMiddle(path);
             ASSERT_EQ(m_store.CommitTransaction(), 0);
             m_store.Close();
         },
         true, false},
        {"another program wrote while the store had it open",
         [&] {
             ASSERT_EQ(m_store.Open(path), 0);
             SqliteConnection(path).Execute("UPDATE Records SET Light = Light + 1 WHERE rowid = 7");
             AppendRow(m_store, At(2025, 1, 1));
             m_store.Close();
         },
         true, true},
        {"a copy took its place",
         [&] {
             ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".copy")));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + QStringLiteral(".copy"), path));
         },
         true, true},
        {"the check is more than a day old",
         [&] { ChangeRecord(path, [](QuickCheckRecord& r) { r.checkedAt -= QuickCheckRecord::kValidSeconds; }); }, true,
         true},
        {"the check lies ahead of the clock (set back since)",
         [&] { ChangeRecord(path, [](QuickCheckRecord& r) { r.checkedAt += 3600; }); }, true, true},
        {"the system was started again since (a power cut may have kept what the disk's cache held)",
         [&] { ChangeRecord(path, [](QuickCheckRecord& r) { r.boot = "9e1c4f3a-0000-4000-8000-000000000000"; }); },
         true, true},
        {"the record was cut short", [&] { ChangeRecordBytes(path, [](QByteArray& b) { b.chop(b.size() / 2); }); },
         true, true},
        {"a digit of the record changed",
         [&] { ChangeRecordBytes(path, [](QByteArray& b) { b[2] = b[2] == '1' ? '2' : '1'; }); }, true, true},
        {"the record is missing", [&] { ASSERT_TRUE(QFile::remove(RecordPath(path))); }, true, true},
        {"another program overwrote bytes behind SQLite's back", [&] { OverwriteMiddle(path); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSoundFile();
        const auto left = QuickCheckRecord::Read(path);
        ASSERT_TRUE(left.has_value());

        c.between();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        ASSERT_EQ(m_store.Open(path), 0);
        EXPECT_EQ(m_store.PassedCheckAt(), c.checkedAgain ? std::nullopt : std::optional(left->checkedAt));
        EXPECT_EQ(m_store.CheckWritable(), c.writable ? 0 : 1);
        if (c.checkedAgain && c.writable) {
            EXPECT_GE(m_store.PassedCheckAt().value_or(0), before);
        }
        m_store.Close();
        EXPECT_EQ(m_boxes.TakeTexts().size(), c.writable ? 0 : 1);
    }
}

TEST_F(QuickCheckRecordTest, AFileFoundDamagedIsNotRecordedAsSound)
{
    MakeSoundFile();
    OverwriteMiddle(DatabasePath());
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(m_store.CheckWritable(), 1);
    m_store.Close();
    EXPECT_EQ(m_boxes.TakeTexts().size(), 1);
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(m_store.PassedCheckAt(), std::nullopt);
    EXPECT_EQ(m_store.CheckWritable(), 1);
    EXPECT_EQ(m_boxes.TakeTexts().size(), 1);
}

TEST_F(QuickCheckRecordTest, AStoreKeptOpenChecksAgainWhenItsCheckIsADayOld)
{
    MakeSoundFile();
    const qint64 dayAgoInTwoSeconds = QDateTime::currentSecsSinceEpoch() - QuickCheckRecord::kValidSeconds + 2;
    ChangeRecord(DatabasePath(), [&](QuickCheckRecord& r) { r.checkedAt = dayAgoInTwoSeconds; });
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    ASSERT_EQ(m_store.PassedCheckAt(), dayAgoInTwoSeconds);
    OverwriteMiddle(DatabasePath()); // unseen while the check stands
    m_store.StartWriteCheck();
    EXPECT_EQ(m_store.CheckWritable(), 0);

    while (QuickCheckRecord::Recent(dayAgoInTwoSeconds, QDateTime::currentSecsSinceEpoch()))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_store.StartWriteCheck(); // as each download does
    EXPECT_EQ(m_store.CheckWritable(), 1);
    EXPECT_EQ(m_boxes.TakeTexts().size(), 1);
}

// The kernel stamps writes with a clock that stands still for milliseconds: a
// write right after the store's own must still be told from it.
TEST(DatabaseIdentityTest, AWriteRightAfterTheMarkIsToldApartThoughTheSizeStays)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.db"));
    for (const QString& file : {path, path + QStringLiteral("-wal")}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(QByteArray(4096, 'a'));
    }
    for (const QString& written : {path, path + QStringLiteral("-wal")}) {
        for (int i = 0; i < 20; ++i) {
            const auto marked = DatabaseIdentity::Marked(path);
            ASSERT_TRUE(marked.has_value() && marked->log.has_value());
            EXPECT_EQ(DatabaseIdentity::Of(path), marked);
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.write("b");
            file.close();
            EXPECT_NE(DatabaseIdentity::Of(path), marked) << written.toStdString();
        }
    }
}

} // namespace
