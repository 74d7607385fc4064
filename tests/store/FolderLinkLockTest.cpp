#include "store/DatabaseNames.h"
#include "store/DownloadFolderLock.h"
#include "store/FolderLinkLock.h"
#include "store/ServiceStateFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// A lock left by a program whose PID the system has given to another one
// since (PID 1 runs no skyrilld) holds nothing: downloads and a new holder go ahead.
TEST(FolderLinkLock, ALockWhosePidRunsAnotherProgramHoldsNothing)
{
    QTemporaryDir folder;
    QFile left(QDir(folder.path()).filePath(QLatin1StringView(DatabaseNames::kLinkLockFileName)));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("1\nskyrilld\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    left.close();

    EXPECT_FALSE(FolderLinkLock::OtherHolder(folder.path()));
    DownloadFolderLock download(folder.path());
    EXPECT_TRUE(download.TryLock());
    FolderLinkLock link(folder.path());
    EXPECT_TRUE(link.TryLock());
}

// This process's own link is no other holder: its own downloads go ahead.
TEST(FolderLinkLock, TheHoldersOwnDownloadsGoAhead)
{
    QTemporaryDir folder;
    FolderLinkLock link(folder.path());
    ASSERT_TRUE(link.TryLock());
    EXPECT_FALSE(FolderLinkLock::OtherHolder(folder.path()));
    DownloadFolderLock download(folder.path());
    EXPECT_TRUE(download.TryLock());
}

// The service's state survives a write and a read; only its user may read the file.
TEST(ServiceStateFile, KeepsTheStateForItsUserOnly)
{
    QTemporaryDir folder;
    const ServiceStateFile file(folder.path());
    EXPECT_FALSE(file.Read());
    ServiceState state;
    state.pid = 4321;
    state.startedUtc = QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc());
    state.consoleName = QStringLiteral("Skyrill");
    state.consoleAddress = QStringLiteral("192.168.1.20:45000");
    state.connectedSinceUtc = state.startedUtc.addSecs(5);
    state.lastLiveReadUtc = state.startedUtc.addSecs(35);
    state.lastSyncReport = QStringLiteral("Fetched 3 records: 3 stored, 0 already stored.");
    ASSERT_TRUE(file.Write(state));
    EXPECT_EQ(file.Read(), state);
    EXPECT_EQ(QFileInfo(file.Path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

} // namespace
