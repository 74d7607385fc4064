#include "station/StationData.h"

#include <initializer_list>

StationData::StationData()
{
    for (WeatherRecord* record : {&Current, &MaxRecord, &MinRecord, &DayMax, &DayMin, &AlarmHigh, &AlarmLow})
        record->SetAllMissing();
    // The record time starts as "now" so that a store without a Param row still has one.
    Params.RecordTime = {OleDate::Now(), OleDate::Status::Valid};
}

void CopyStationData(StationData& target, const StationData& source)
{
    target = source;
}
