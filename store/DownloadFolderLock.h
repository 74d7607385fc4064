#pragma once

#include <QLockFile>
#include <QString>

// Held by a history download for its whole length, so that two downloads
// into one data folder (the program's periodic one and skyrill-cli, or two
// skyrill-cli) never run at once; a folder whose console link another
// process keeps (see FolderLinkLock) is not downloaded into either. A lock
// left behind by a process that ended without releasing it is taken over.
class DownloadFolderLock {
public:
    explicit DownloadFolderLock(const QString& dataDirectory);

    // False when another download or another program's link holds the
    // folder. A folder where no lock can be made at all does not stop the
    // download: the database then says what is wrong with the folder.
    [[nodiscard]] bool TryLock();

    // Who keeps a folder busy, "skyrilld, PID 1234"; empty when nobody does.
    static QString HolderText(const QString& dataDirectory);

private:
    QString m_dataDirectory;
    QLockFile m_file;
};
