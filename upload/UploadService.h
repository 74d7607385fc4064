#pragma once

#include "upload/UploadAccountsReader.h"
#include "upload/UploadClock.h"
#include "upload/UploadFeed.h"
#include "upload/UploadStatus.h"
#include "upload/UploadTimings.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class UploadStatusStore;
class UploadStore;
class UploaderThread;

struct UploadServiceOptions {
    QString databasePath; // the history database, which holds the outbox
    QString settingsPath; // Main.ini
    RevealPassword reveal;
    UploadTimings timings;
    UploadClock clock = &SystemUtcNow;
};

// The uploads of a running program. Reads the accounts of Main.ini and runs
// one uploader thread per service whose Autosend is "1" and whose settings
// are complete (an incomplete one is marked with the missing field instead);
// a WU-protocol server whose section was removed is stopped and forgotten;
// Feed() is where the download and the live cycle hand over their data.
// Lives on the user-interface thread; its destructor ends every uploader.
class UploadService : public QObject {
    Q_OBJECT

public:
    explicit UploadService(UploadServiceOptions options, QObject* parent = nullptr);
    ~UploadService() override;

    // (Re)reads Main.ini: starts, restarts (settings changed) and stops uploaders.
    void Start();
    // An upload dialog saved this service's settings: a refusal stored for it
    // no longer stands, and the settings are read again.
    void SettingsSaved(UploadTarget target);

    UploadFeed& Feed() { return m_feed; }
    std::vector<UploadTarget> Running() const;
    // Every service's status; empty after a database error (logged).
    std::vector<UploadStatus> Statuses() const;

Q_SIGNALS:
    // A service's status changed; read it with Statuses().
    void StatusChanged(UploadTarget target);

private:
    // A WU-protocol server whose section is gone takes its queue with it:
    // a server given its number later starts empty, never with another's queue.
    static void ForgetRemovedServers(UploadStore& store, const std::vector<UploadTarget>& configured);
    void Apply(UploadTarget target, const UploadAccount* account, UploadStatusStore& status);
    void Launch(const UploadAccount& account);

    UploadServiceOptions m_options;
    UploadFeed m_feed;
    std::map<UploadTarget, std::unique_ptr<UploaderThread>> m_uploaders;
};
