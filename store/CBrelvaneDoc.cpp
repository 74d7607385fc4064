#include "store/CBrelvaneDoc.h"

#include "link/ConsoleReader.h"
#include "station/Decoders.h"
#include "store/DatabaseNames.h"
#include "store/DownloadFolderLock.h"

#include <array>
#include <tuple>

CBrelvaneDoc::CBrelvaneDoc(const QString& dataDirectory, MessageBoxes& boxes, QObject* parent)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
    , m_recordStore(boxes)
{
    m_stationData.Modify([&](StationData& data) {
        data.Drive = &m_usbDrive;
        data.Store = &m_recordStore;
    });

    std::lock_guard lock(m_storeMutex);
    // A database that cannot be opened is told once, by the store, naming the
    // file and the cause; the program goes on with live readings.
    if (m_recordStore.Open(DatabasePath()) < 0)
        return;
    // The file is checked while the console is found and first read.
    m_recordStore.StartWriteCheck();
    // The units and the position of the last run are back before the console is first read.
    DownloadParams params = m_stationData.Snapshot().Params;
    // A failed load has been shown; the defaults stand until the console is read.
    std::ignore = m_recordStore.LoadParam(CRecordStore::kParamAll, params);
    m_stationData.Modify([&](StationData& data) { data.Params = params; });
}

CBrelvaneDoc::~CBrelvaneDoc() = default;

QString CBrelvaneDoc::DatabasePath() const
{
    return m_dataDirectory + QLatin1Char('/') + QLatin1String(DatabaseNames::kDatabaseFileName);
}

QString CBrelvaneDoc::SettingsPath() const
{
    return m_dataDirectory + QStringLiteral("/Main.ini");
}

bool CBrelvaneDoc::ReadStationSettings(ConsoleReader& reader)
{
    m_stationData.Modify([](StationData& data) { data.SettingsReadBusy = 1; });
    std::array<std::uint8_t, kSettingsImageSize> image{};
    const bool read = reader.ReadSettingsImage(image);
    m_stationData.Modify([&](StationData& data) {
        if (read)
            DecodeSettingsImage(image, data);
        data.SettingsReadBusy = 0;
    });
    return read;
}

DownloadResult CBrelvaneDoc::DownloadHistory(HistoryConsole& console, std::chrono::milliseconds retryWait,
                                             const std::stop_token& stop)
{
    std::lock_guard lock(m_storeMutex);
    DownloadFolderLock folder(m_dataDirectory);
    if (!folder.TryLock())
        return DownloadResult::Busy;
    StationData work = m_stationData.Snapshot();
    HistoryDownloader downloader(console, {SettingsPath(), retryWait, &m_sinks});
    const auto progress = [&](const HistoryDownloadState& state) {
        m_stationData.Modify([&](StationData& data) { data.Download = state; });
        Q_EMIT HistoryProgress(state.FetchedCount, state.RainDoneCount, state.Downloading != 0);
    };
    const DownloadResult result = downloader.DownloadHistory(work, progress, stop);
    // Only what the download owns goes back: the live readings may have moved on meanwhile.
    m_stationData.Modify([&](StationData& data) {
        data.Download = work.Download;
        data.Params.RecordTime = work.Params.RecordTime;
        data.Params.RainCounter = work.Params.RainCounter;
        data.Params.m_nPage = work.Params.m_nPage;
        data.Params.m_nPage_Record = work.Params.m_nPage_Record;
    });
    {
        std::lock_guard failureLock(m_reportMutex);
        m_lastDownloadFailure = downloader.LastFailure();
    }
    if (result == DownloadResult::Completed) {
        {
            std::lock_guard reportLock(m_reportMutex);
            m_lastSyncReport = downloader.LastReport();
        }
        Q_EMIT SyncReported(downloader.LastReport());
    }
    return result;
}

QString CBrelvaneDoc::LastDownloadFailure() const
{
    std::lock_guard lock(m_reportMutex);
    return m_lastDownloadFailure;
}

std::optional<SyncReport> CBrelvaneDoc::LastSyncReport() const
{
    std::lock_guard lock(m_reportMutex);
    return m_lastSyncReport;
}

bool CBrelvaneDoc::ClearDatabase()
{
    std::lock_guard lock(m_storeMutex);
    if (m_recordStore.Open(DatabasePath()) < 0)
        return false;
    if (m_recordStore.DeleteAll() != 0)
        return false; // the records are still there: keep the position that goes with them
    m_stationData.Modify([](StationData& data) {
        data.Params.m_nPage = 0;
        data.Params.m_nPage_Record = 0;
    });
    return true;
}
