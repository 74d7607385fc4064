#include "BenchRecords.h"

#include <QDir>

#include <unistd.h>

#include <fstream>

std::uint32_t BenchRecords::Next()
{
    m_state = m_state * 1664525U + 1013904223U;
    return m_state >> 8;
}

WeatherRecord BenchRecords::At(double time)
{
    const std::uint32_t draw = Next();
    WeatherRecord record;
    record.Time = time;
    record.Interval = 60;
    record.InTemp = 20.0F + static_cast<float>(draw % 50) / 10.0F;
    record.InHumi = 40 + static_cast<int>(draw % 20);
    record.OutTemp = -5.0F + static_cast<float>(draw % 300) / 10.0F;
    record.OutHumi = 50 + static_cast<int>(draw % 45);
    record.AbsPressure = 990.0F + static_cast<float>(draw % 400) / 10.0F;
    record.RelPressure = record.AbsPressure + 11.5F;
    record.Wind = static_cast<float>(draw % 120) / 10.0F;
    record.Gust = record.Wind + 1.5F;
    record.WindDirection = static_cast<int>(draw % 360);
    record.DewPoint = record.OutTemp - 3.0F;
    record.WindChill = record.OutTemp - 1.0F;
    record.Rain = draw % 10 == 0 ? static_cast<float>(1 + draw / 10 % 20) * 0.1F : 0.0F;
    record.Light = static_cast<float>(draw % 100000) / 10.0F;
    record.UV = static_cast<float>(draw % 1200);
    return record;
}

std::vector<StoredRecordRef> AppendAll(CRecordStore& store, const std::vector<WeatherRecord>& records)
{
    std::vector<StoredRecordRef> rows;
    rows.reserve(records.size());
    for (const WeatherRecord& record : records) {
        if (store.AppendRecord(record) != 0)
            return {};
        rows.push_back({store.LastAppendedRowId(), record.Time});
    }
    return rows;
}

bool StoreInOneTransaction(CRecordStore& store, const std::vector<WeatherRecord>& records, DownloadParams* params)
{
    if (store.BeginTransaction() != 0)
        return false;
    store.m_pParams = params;
    if (AppendAll(store, records).size() != records.size() || (params && store.SaveParam() != 0)
        || store.CommitTransaction() != 0) {
        store.RollbackTransaction();
        return false;
    }
    return true;
}

QString BenchFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/skyrill-bench");
    QDir().mkpath(folder);
    return folder;
}

double ResidentMegabytes()
{
    // Resident pages from the process's memory statistics.
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
