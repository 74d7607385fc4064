#pragma once

#include <QLockFile>
#include <QString>

// Keeps one copy of the program running per user: a lock file named after
// "rv5160" in a folder that is the user's alone, beside the text channel. A
// lock left behind by a copy that died is taken over; one held by a running
// copy is not. Never in a folder others may write to: another user could
// plant a lock there and keep the program from starting.
class SingleInstanceLock {
public:
    static constexpr const char* kName = "rv5160";

    // directory: where the lock lives; the user's runtime directory in the program.
    explicit SingleInstanceLock(const QString& directory);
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

private:
    QLockFile m_lock;
};
