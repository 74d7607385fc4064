#include "upload/UploadService.h"

#include "store/DatabaseError.h"
#include "store/UploadStore.h"
#include "upload/UploadLog.h"
#include "upload/UploadStatusReport.h"
#include "upload/UploadStatusStore.h"
#include "upload/UploadTargets.h"
#include "upload/UploaderThread.h"

#include <QFileInfo>

#include <algorithm>

UploadService::UploadService(UploadServiceOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_feed(m_options.databasePath, m_options.timings, m_options.clock)
{
}

UploadService::~UploadService()
{
    m_feed.SetTargets({});
    m_uploaders.clear();
}

void UploadService::Start()
{
    const std::vector<UploadAccount> accounts = ReadUploadAccounts(m_options.settingsPath, m_options.reveal);
    const std::vector<UploadTarget> configured = AllUploadTargets(m_options.settingsPath);
    std::erase_if(m_uploaders, [&](const auto& uploader) {
        return std::ranges::find(configured, uploader.first) == configured.end();
    });
    try {
        const std::unique_ptr<UploadStore> store = UploadStore::Open(m_options.databasePath);
        // A file that is there but cannot be read lists no server: nothing is forgotten then.
        const QFileInfo settings(m_options.settingsPath);
        if (!settings.exists() || settings.isReadable())
            ForgetRemovedServers(*store, configured);
        UploadStatusStore status(*store);
        for (UploadTarget target : configured) {
            const auto account = std::find_if(accounts.begin(), accounts.end(), [&](const UploadAccount& candidate) {
                return candidate.target == target;
            });
            Apply(target, account == accounts.end() ? nullptr : &*account, status);
        }
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << "Uploads not started:" << error.Text();
        m_uploaders.clear();
    }
    m_feed.SetTargets(Running());
}

void UploadService::ForgetRemovedServers(UploadStore& store, const std::vector<UploadTarget>& configured)
{
    for (int service : store.Services()) {
        const auto target = static_cast<UploadTarget>(service);
        if (WuProtocolAccountOf(target) == 0 || std::ranges::find(configured, target) != configured.end())
            continue;
        store.Forget(service);
        qCInfo(UploadLog).noquote() << UploadTargetName(target)
                                    << "removed from the settings: its queue and status dropped";
    }
}

void UploadService::Apply(UploadTarget target, const UploadAccount* account, UploadStatusStore& status)
{
    const bool wanted = account && account->autosend;
    const QString incomplete = wanted ? account->Incomplete() : QString();
    if (incomplete.isEmpty()) {
        status.ClearBlock(target, UploadBlock::IncompleteSettings);
    } else {
        status.SetBlock(target, UploadBlock::IncompleteSettings, incomplete);
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "not uploading:" << incomplete;
        Q_EMIT StatusChanged(target);
    }

    const auto running = m_uploaders.find(target);
    const bool run = wanted && incomplete.isEmpty();
    if (running != m_uploaders.end() && run && running->second->Account() == *account)
        return;
    if (running != m_uploaders.end())
        m_uploaders.erase(running);
    if (run)
        Launch(*account);
}

void UploadService::Launch(const UploadAccount& account)
{
    auto uploader = std::make_unique<UploaderThread>(
        UploaderSettings{account, m_options.databasePath, m_options.timings, m_options.clock});
    Uploader* worker = uploader->Worker();
    const UploadTarget target = account.target;
    connect(worker, &Uploader::StatusChanged, this, &UploadService::StatusChanged);
    connect(&m_feed, &UploadFeed::Queued, worker, [worker, target](UploadTarget queued) {
        if (queued == target)
            worker->Refresh();
    });
    m_uploaders[target] = std::move(uploader);
}

void UploadService::SettingsSaved(UploadTarget target)
{
    // Restarted below even when nothing changed: the user may have fixed the account at the service.
    m_uploaders.erase(target);
    try {
        const std::unique_ptr<UploadStore> store = UploadStore::Open(m_options.databasePath);
        UploadStatusStore(*store).ClearBlock(target, UploadBlock::Rejected);
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "status not cleared:" << error.Text();
    }
    Start();
    Q_EMIT StatusChanged(target);
}

std::vector<UploadTarget> UploadService::Running() const
{
    std::vector<UploadTarget> targets;
    for (const auto& [target, uploader] : m_uploaders)
        targets.push_back(target);
    return targets;
}

std::vector<UploadStatus> UploadService::Statuses() const
{
    QString error;
    std::optional<std::vector<UploadStatus>> statuses
        = ReadUploadStatuses(m_options.databasePath, m_options.settingsPath, &error);
    if (!statuses) {
        qCWarning(UploadLog).noquote() << "Upload status not read:" << error;
        return {};
    }
    return *statuses;
}
