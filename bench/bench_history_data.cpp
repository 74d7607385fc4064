#include "bench_history_data.h"

#include "BenchRecords.h"
#include "ScriptedBoxes.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace HistoryBenchData {
namespace {

double First()
{
    return *OleDate::FromParts(2024, 1, 1, 0, 0, 30);
}

void Build(const QString& path)
{
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(file);
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    if (store.Open(path) != 0)
        return; // the caller finds no table
    BenchRecords source;
    std::vector<WeatherRecord> records;
    records.reserve(kRecords);
    for (int row = 0; row < kRecords; ++row)
        records.push_back(source.At(OleDate::AddSeconds(First(), 60.0 * row)));
    DownloadParams units;
    if (!StoreInOneTransaction(store, records, &units))
        std::fprintf(stderr, "cannot build the history table: %s\n",
                     qPrintable(boxes.TakeTexts().join(QLatin1Char(' '))));
}

} // namespace

QString DataDirectory()
{
    const QString folder = BenchFolder() + QStringLiteral("/history");
    QDir().mkpath(folder);
    return folder;
}

QString DatabasePath()
{
    const QString path = QDir(DataDirectory()).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    ScriptedBoxes boxes;
    {
        CRecordStore store(boxes);
        if (QFile::exists(path) && store.Open(path) == 0 && store.CountRange(0.0, 1e6).value_or(0) == kRecords)
            return path;
    }
    Build(path);
    return path;
}

HistoryRange FirstRecords(int records)
{
    // A second before the first record, up to the last one wanted.
    return {OleDate::AddSeconds(First(), -1.0), OleDate::AddSeconds(First(), 60.0 * (records - 1))};
}

} // namespace HistoryBenchData
