#pragma once

#include "upload/Uploader.h"

#include <QThread>

// An uploader on a thread of its own. The thread starts with the object and
// ends with it: quit, wait, and the uploader is deleted on its thread as the
// thread finishes.
class UploaderThread {
public:
    explicit UploaderThread(UploaderSettings settings);
    ~UploaderThread();
    UploaderThread(const UploaderThread&) = delete;
    UploaderThread& operator=(const UploaderThread&) = delete;

    // For connections only: the uploader lives on the other thread.
    Uploader* Worker() const { return m_worker; }
    const UploadAccount& Account() const { return m_account; }

private:
    UploadAccount m_account;
    QThread m_thread;
    Uploader* m_worker;
};
