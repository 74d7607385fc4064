#include "display/CMaxMin.h"

#include "texts/InterfaceTexts.h"
#include "station/ValueText.h"

#include <array>

namespace {

constexpr int kCaption = 3044;
constexpr int kConfirmClear = 3116;

using Q = RecordQuantity;

// quantity, group, its text, time entry, max label/value/time, min label/value/time
constexpr std::array<MaxMinRow, 18> kRows{{
    {Q::InHumi, 1126, 3009, IdxInHumi, 1232, 1123, 1124, 1240, 1127, 1128},
    {Q::OutHumi, 1159, 3011, IdxOutHumi, 1233, 1129, 1130, 1241, 1131, 1132},
    {Q::InTemp, 1161, 3008, IdxInTemp, 1234, 1133, 1134, 1242, 1135, 1136},
    {Q::OutTemp, 1162, 3010, IdxOutTemp, 1235, 1137, 1138, 1243, 1139, 1140},
    {Q::DewPoint, 1163, 3012, IdxDewPoint, 1236, 1141, 1142, 1244, 1143, 1144},
    {Q::AbsPressure, 1177, 3007, IdxAbsPressure, 1238, 1149, 1150, 1246, 1151, 1152},
    {Q::RelPressure, 1180, 3006, IdxRelPressure, 1239, 1153, 1154, 1247, 1155, 1156},
    {Q::WindChill, 1164, 3013, IdxWindChill, 0, 0, 0, 1245, 1147, 1148},
    {Q::Light, 1178, 3082, IdxLight, 1255, 1160, 1179, 0, 0, 0},
    {Q::UVI, 1183, 3081, IdxUVI, 1256, 1185, 1187, 0, 0, 0},
    {Q::Wind, 1184, 3014, IdxWind, 1248, 1157, 1158, 0, 0, 0},
    {Q::Gust, 1186, 3015, IdxGust, 1249, 1165, 1166, 0, 0, 0},
    {Q::RainDay, 1204, 3016, IdxRainDay, 1250, 1167, 1168, 0, 0, 0},
    {Q::RainWeek, 1205, 3017, IdxRainWeek, 1251, 1169, 1170, 0, 0, 0},
    {Q::RainMonth, 1206, 3018, IdxRainMonth, 1252, 1171, 1172, 0, 0, 0},
    {Q::RainYear, 1207, 3019, IdxRainYear, 1253, 1173, 1174, 0, 0, 0},
    {Q::RainRate, 1208, 3089, IdxRainRate, 1254, 1175, 1176, 0, 0, 0},
    {Q::HeatIndex, 1181, 3083, IdxHeatIndex, 1257, 1182, 1188, 0, 0, 0},
}};

} // namespace

CMaxMin::CMaxMin(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent)
    : CMaxMinBase({.rows = kRows,
                   .maxima = &StationData::MaxRecord,
                   .minima = &StationData::MinRecord,
                   .labelSuffix = QStringLiteral(":"),
                   .confirmationText = kConfirmClear,
                   .clearJob = JobKind::ResetMaxMin},
                  boxes, jobs, texts, parent)
{
    setWindowTitle(texts.Text(kCaption));
}

QString CMaxMin::TimeText(const MaxMinRow& row, bool maximum)
{
    StationData& block = MutableData();
    const WeatherRecord& record = maximum ? block.MaxRecord : block.MinRecord;
    ExtremeTime& entry = (maximum ? block.MaxRecordTime : block.MinRecordTime)[static_cast<std::size_t>(row.timeEntry)];
    // A record without value has no time either, whatever the console sent with it.
    if (!HasRecordValue(record, row.quantity))
        entry.When = kNoDate;
    return DateTimeText(entry.When, ConsoleTimeFormat(block));
}
