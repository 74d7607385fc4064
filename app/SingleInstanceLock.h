#pragma once

#include <QLockFile>
#include <QString>

// Keeps one copy of the program running per user: a lock file named after
// "rv5160" in the user's runtime directory. A lock left behind by a copy that
// died is taken over; one held by a running copy is not.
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

    static QString DefaultDirectory();

private:
    QLockFile m_lock;
};
