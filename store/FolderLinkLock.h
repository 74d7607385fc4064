#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

// Held for its whole run by the program that keeps the console link of a
// data folder (the station service, or the window), so that two programs
// never both talk to the console or download into one database. A lock left
// by a process that no longer runs is taken over.
class FolderLinkLock {
public:
    // Who holds a folder's link: the process and the program it runs.
    struct Holder {
        qint64 pid = 0;
        QString program;

        // "skyrilld, PID 1234"
        QString Text() const;
    };

    explicit FolderLinkLock(const QString& dataDirectory);

    // False when another running process holds the folder. A folder where no
    // lock can be made does not stop the program: the database then says
    // what is wrong with the folder.
    [[nodiscard]] bool TryLock();
    void Release();

    // The process other than this one that holds the folder's link; nothing
    // when none does (or the holder no longer runs).
    static std::optional<Holder> OtherHolder(const QString& dataDirectory);

private:
    QLockFile m_file;
};
