#pragma once

#include "station/WeatherRecord.h"
#include "store/CRecordStore.h"

#include <QString>

#include <cstdint>
#include <vector>

// Weather records for the store benchmarks: one a minute, plausible values,
// rain on about one record in ten, all from a fixed pseudo-random sequence.
class BenchRecords {
public:
    explicit BenchRecords(std::uint32_t seed = 20240101U) : m_state(seed) { }

    WeatherRecord At(double time);

private:
    std::uint32_t Next();
    std::uint32_t m_state;
};

// Appends the records; their rows, in order. Empty on a failure.
std::vector<StoredRecordRef> AppendAll(CRecordStore& store, const std::vector<WeatherRecord>& records);

// The records, and the Param row when params is given, in one transaction; false on a failure.
bool StoreInOneTransaction(CRecordStore& store, const std::vector<WeatherRecord>& records,
                           DownloadParams* params = nullptr);

// Resident memory of the process now, in megabytes.
double ResidentMegabytes();

// A folder for benchmark files in the system's temporary folder, kept across runs.
QString BenchFolder();
