#pragma once

#include "station/DownloadParams.h"
#include "station/WeatherRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

// A row as the database may hand it to an export: any bits in any field (a
// stored REAL is whatever a damaged or foreign file holds, infinities and
// NaN included), and units taken the same way from the Param row.
struct FuzzedRecord {
    int rowNumber = 0;
    WeatherRecord record;
    DownloadParams units;

    explicit FuzzedRecord(FuzzedDataProvider& input)
    {
        rowNumber = Integer(input);
        units.InTempUnit = Integer(input);
        units.PressureUnit = Integer(input);
        units.RainUnit = Integer(input);
        units.WindUnit = Integer(input);
        units.LightUnit = Integer(input);
        input.ConsumeData(&record, sizeof record);
    }

    // Any 32-bit integer, its four bytes taken as they come.
    static std::int32_t Integer(FuzzedDataProvider& input)
    {
        return static_cast<std::int32_t>(input.ConsumeIntegral<std::uint32_t>());
    }
};
