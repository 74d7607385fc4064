#pragma once

#include "upload/PostgresMirror.h"
#include "upload/UploadAccountsReader.h"

#include <QString>

#include <memory>

class MirrorProgress;
class PostgresMirrorSink;
class PostgresMirrorThread;

// The shared archive of one program (the window, the service): the mirror's
// thread, which reads [PostgreSQL] at each step, and the sink that queues
// each download's rows for it. Add Sink() to the document's sinks; remove it
// before the service goes.
class PostgresMirrorService {
public:
    PostgresMirrorService(const QString& databasePath, const QString& settingsPath, RevealPassword reveal,
                          PostgresMirrorPace pace = {});
    ~PostgresMirrorService();
    PostgresMirrorService(const PostgresMirrorService&) = delete;
    PostgresMirrorService& operator=(const PostgresMirrorService&) = delete;

    std::shared_ptr<PostgresMirrorSink> Sink() const { return m_sink; }
    // The catch-up's progress, for the status bar; read from any thread.
    const MirrorProgress& Progress() const { return *m_progress; }

private:
    std::shared_ptr<MirrorProgress> m_progress;
    std::unique_ptr<PostgresMirrorThread> m_thread;
    std::shared_ptr<PostgresMirrorSink> m_sink;
};
