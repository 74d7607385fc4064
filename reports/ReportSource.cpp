#include "reports/ReportSource.h"

#include "settings/DataDirectory.h"
#include "station/DownloadParams.h"
#include "station/MessageBoxes.h"
#include "store/CRecordStore.h"
#include "store/DailySummaryTable.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"

#include <QDir>

std::optional<ClimateArchive> LoadClimateArchive(const QString& dataFolder, MessageBoxes& boxes)
{
    const QString databasePath = QDir(dataFolder).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    // The store brings an older file to the current schema and reads the units.
    CRecordStore store(boxes);
    DownloadParams units;
    if (store.Open(databasePath) != 0 || store.LoadParam(CRecordStore::kParamUnits, units) != 0)
        return std::nullopt;
    store.Close();
    std::vector<DailySummary> days;
    try {
        days = DailySummaryTable::ReadAll(databasePath);
    } catch (const DatabaseError& error) {
        boxes.Show({error.Text(), {}, BoxIcon::Error});
        return std::nullopt;
    }
    return ClimateArchive(days,
                          LoadReportOptions(DataDirectory::SettingsPath(dataFolder), units.InTempUnit, units.RainUnit,
                                            units.WindUnit, units.PressureUnit));
}
