#pragma once

#include <QLockFile>
#include <QString>

// Keeps one copy of the program running per data folder: a lock file named
// after "rv5160" and the folder (FolderName) in a folder that is the user's
// alone, beside the text channel, so that two stations (or the demo beside the
// real one) run side by side. The lock named "rv5160" alone is held by a copy
// while it starts, before its text channel is open. A lock left behind by a
// copy that died is taken over; one held by a running copy is not. Never in a
// folder others may write to: another user could plant a lock there and keep
// the program from starting.
class SingleInstanceLock {
public:
    static constexpr const char* kName = "rv5160";

    // directory: where the lock lives; the user's runtime directory in the
    // program. name: of the lock file, without its ".lock".
    explicit SingleInstanceLock(const QString& directory, const QString& name = QLatin1String(kName));
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another copy holds the lock.
    bool TryLock();
    // Lets a new copy start while this one is still closing.
    void Release();

    // The user's runtime folder when it is the user's alone, else the
    // fallback folder, created or narrowed to the user alone; empty when
    // neither can be had (a folder of another user is never taken).
    static QString DefaultDirectory();
    static QString ChooseDirectory(const QString& runtimeDir, const QString& fallbackDir);
    // "run" in the user's own data location.
    static QString FallbackDirectory();

    // The name of the lock of one data folder: "rv5160-" and a digest of
    // the folder's absolute path, so that any folder gives a short, plain name.
    static QString FolderName(const QString& dataFolder);
    // The text channel of a data folder: the user's own folder keeps the plain
    // "rv5160" that other programs send texts to; any other has its FolderName.
    static QString ChannelName(const QString& dataFolder);

private:
    QLockFile m_lock;
};
