#include "WebTestData.h"

#include "ScriptedBoxes.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <cmath>

namespace WebTestData {

float OutTempOfRow(int index, int stepSeconds)
{
    const double dayFraction = std::fmod(static_cast<double>(index) * stepSeconds, 86400.0) / 86400.0;
    return static_cast<float>(std::round(100.0 + 80.0 * std::sin(dayFraction * 6.283185307179586)) / 10.0);
}

bool FillHistory(const QString& databasePath, double first, int count, int stepSeconds)
{
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0 || store.BeginTransaction() != 0)
        return false;
    for (int index = 0; index < count; ++index) {
        WeatherRecord record;
        record.SetAllMissing();
        record.Time = OleDate::AddSeconds(first, static_cast<double>(index) * stepSeconds);
        record.Interval = stepSeconds;
        record.OutTemp = OutTempOfRow(index, stepSeconds);
        record.InTemp = 21.5F;
        record.OutHumi = 60 + index % 30;
        record.Rain = index % 10 == 0 ? 0.3F : 0.0F;
        record.RelPressure = 1013.2F;
        if (store.AppendRecord(record) != 0) {
            store.RollbackTransaction();
            return false;
        }
    }
    return store.CommitTransaction() == 0;
}

StationData LiveBlock(float outTemp)
{
    StationData block;
    for (WeatherRecord* record : {&block.Current, &block.MaxRecord, &block.MinRecord, &block.DayMax, &block.DayMin}) {
        record->InTemp = 21.5F;
        record->InHumi = 44;
        record->OutTemp = outTemp;
        record->OutHumi = 71;
        record->RelPressure = 1013.2F;
        record->AbsPressure = 1001.7F;
        record->Wind = 3.4F;
        record->Gust = 5.1F;
        record->WindDirection = 225;
        record->DewPoint = 5.2F;
        record->WindChill = 8.9F;
        record->HeatIndex = outTemp;
        record->RainRate = 0.0F;
        record->RainDay = 1.2F;
        record->RainWeek = 4.8F;
        record->RainMonth = 20.4F;
        record->RainYear = 310.6F;
        record->RainTotals = 1422.0F;
        record->Light = 12000.0F;
        record->UV = 3.0F;
        record->UVI = 2;
    }
    block.DayMax.OutTemp = outTemp + 4.0F;
    block.DayMin.OutTemp = outTemp - 3.0F;
    for (ExtremeTime& when : block.DayMaxTime) {
        when.Hour = 14;
        when.Minute = 20;
    }
    for (ExtremeTime& when : block.DayMinTime) {
        when.Hour = 6;
        when.Minute = 5;
    }
    return block;
}

} // namespace WebTestData
