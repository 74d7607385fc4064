#pragma once

#include "link/CUSBDrive.h"
#include "station/SharedStationData.h"
#include "store/CRecordStore.h"
#include "store/HistoryDownloader.h"
#include "store/ReadingSinks.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>
#include <stop_token>

class ConsoleReader;
class HistoryConsole;
class MessageBoxes;

// The owner of the program's state: the station data the windows show, the
// record store on the history database, and the USB transport. Windows and
// dialogs take snapshots of the station data; the polling worker reads the
// console into it and downloads history through it from its own thread.
class CBrelvaneDoc : public QObject {
    Q_OBJECT

public:
    // Opens (or creates) the database in the data folder and restores the
    // units and the download position of the last run. Without a database
    // the document still works; every use of the database then fails.
    CBrelvaneDoc(const QString& dataDirectory, MessageBoxes& boxes, QObject* parent = nullptr);
    ~CBrelvaneDoc() override;

    const QString& DataDirectory() const { return m_dataDirectory; }
    QString DatabasePath() const;
    QString SettingsPath() const;

    // The station data, read whole under its lock; writers use Modify or Publish.
    SharedStationData& StationDataShared() { return m_stationData; }
    StationData Snapshot() const { return m_stationData.Snapshot(); }

    // Reads the console's settings image into the station data. False when
    // the console did not deliver, the settings then unchanged.
    [[nodiscard]] bool ReadStationSettings(ConsoleReader& reader);

    // One history download on a copy of the station data; the progress is
    // published as it goes, the position and counter at the end. Busy, with
    // nothing read, while another download into the same folder runs.
    [[nodiscard]] DownloadResult DownloadHistory(HistoryConsole& console,
                                                 std::chrono::milliseconds retryWait = std::chrono::seconds(1),
                                                 const std::stop_token& stop = {});

    // Who takes the readings: every live read the polling steps make and the
    // rows each download stores. A program fills it once with its outputs
    // (Add); safe from any thread, also while readings flow.
    ReadingSinks& Sinks() { return m_sinks; }

    // What the last completed download of this run did; empty before the
    // first. Safe from any thread, also while a download runs.
    std::optional<SyncReport> LastSyncReport() const;
    // Why the last download failed where no box said it; empty otherwise.
    QString LastDownloadFailure() const;

    // Clear Data: reopens the database, empties it and resets the download
    // position, so the next download fetches every record the console holds.
    // False when the database could not be emptied (the store has said why).
    [[nodiscard]] bool ClearDatabase();

Q_SIGNALS:
    // A history download made progress (any thread; connect queued).
    void HistoryProgress(int fetched, int rainDone, bool downloading);
    // A history download completed, after its last progress (any thread; connect queued).
    void SyncReported(const SyncReport& report);

private:
    const QString m_dataDirectory;
    CUSBDrive m_usbDrive;
    std::mutex m_storeMutex; // one user of the record store at a time
    CRecordStore m_recordStore;
    SharedStationData m_stationData;
    ReadingSinks m_sinks;
    mutable std::mutex m_reportMutex;
    std::optional<SyncReport> m_lastSyncReport;
    QString m_lastDownloadFailure;
};
