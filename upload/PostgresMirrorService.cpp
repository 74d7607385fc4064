#include "upload/PostgresMirrorService.h"

#include "settings/ChosenStation.h"
#include "upload/MirrorProgress.h"
#include "upload/PostgresMirrorSink.h"
#include "upload/PostgresMirrorThread.h"

PostgresMirrorService::PostgresMirrorService(const QString& databasePath, const QString& settingsPath,
                                             RevealPassword reveal, PostgresMirrorPace pace)
    : m_progress(std::make_shared<MirrorProgress>())
{
    const auto readSettings = [settingsPath, reveal = std::move(reveal)] {
        return PostgresSettings::Read(settingsPath, ChosenStation::Read(settingsPath), reveal);
    };
    m_thread = std::make_unique<PostgresMirrorThread>(
        [databasePath, readSettings, settingsPath, pace, progress = m_progress] {
            return std::make_unique<PostgresMirror>(databasePath, readSettings,
                                                    ArchiveStation{{}, ChosenStation::Read(settingsPath), {}, {}}, pace,
                                                    PostgresMirrorListeners{progress, {}});
        });
    m_sink = std::make_shared<PostgresMirrorSink>([readSettings] { return readSettings().enabled; }, *m_thread);
}

PostgresMirrorService::~PostgresMirrorService() = default;
