#include "upload/UploaderThread.h"

UploaderThread::UploaderThread(UploaderSettings settings)
    : m_account(settings.account)
    , m_worker(new Uploader(std::move(settings)))
{
    m_thread.setObjectName(QStringLiteral("upload-") + UploadTargetKey(m_account.target));
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, m_worker, &Uploader::Start);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

UploaderThread::~UploaderThread()
{
    m_thread.quit();
    m_thread.wait();
}
