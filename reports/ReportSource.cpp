#include "reports/ReportSource.h"

#include "settings/DataDirectory.h"
#include "station/DownloadParams.h"
#include "store/CRecordStore.h"
#include "store/DailySummaryTable.h"
#include "store/DatabaseNames.h"

#include <QDir>

#include <limits>

std::optional<ClimateArchive> LoadClimateArchive(const QString& dataFolder, MessageBoxes& boxes)
{
    CRecordStore store(boxes);
    DownloadParams units;
    store.m_pParams = &units;
    const QString databasePath = QDir(dataFolder).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    if (store.Open(databasePath) != 0 || store.LoadParam(CRecordStore::kParamUnits) != 0)
        return std::nullopt;
    std::vector<DailySummary> days;
    if (store.WithConnection([&](SqliteConnection& connection) {
            days = DailySummaryTable::Read(connection, std::numeric_limits<long long>::min(),
                                           std::numeric_limits<long long>::max());
        })
        != 0)
        return std::nullopt;
    return ClimateArchive(days,
                          LoadReportOptions(DataDirectory::SettingsPath(dataFolder), units.InTempUnit, units.RainUnit,
                                            units.WindUnit, units.PressureUnit));
}
