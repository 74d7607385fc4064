#include "display/CMaxMin.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "station/ValueText.h"

#include <array>

namespace {

using Q = RecordQuantity;

// quantity, group, its text, time entry, max label/value/time, min label/value/time
constexpr std::array<MaxMinRow, 18> kRows{{
    {Q::InHumi, 1126, TextId::IndoorHumidity, IdxInHumi, 1232, 1123, 1124, 1240, 1127, 1128},
    {Q::OutHumi, 1159, TextId::OutdoorHumidity, IdxOutHumi, 1233, 1129, 1130, 1241, 1131, 1132},
    {Q::InTemp, 1161, TextId::IndoorTemperature, IdxInTemp, 1234, 1133, 1134, 1242, 1135, 1136},
    {Q::OutTemp, 1162, TextId::OutdoorTemperature, IdxOutTemp, 1235, 1137, 1138, 1243, 1139, 1140},
    {Q::DewPoint, 1163, TextId::DewPoint, IdxDewPoint, 1236, 1141, 1142, 1244, 1143, 1144},
    {Q::AbsPressure, 1177, TextId::AbsolutePressure, IdxAbsPressure, 1238, 1149, 1150, 1246, 1151, 1152},
    {Q::RelPressure, 1180, TextId::RelativePressure, IdxRelPressure, 1239, 1153, 1154, 1247, 1155, 1156},
    {Q::WindChill, 1164, TextId::WindChill, IdxWindChill, 0, 0, 0, 1245, 1147, 1148},
    {Q::Light, 1178, TextId::Light, IdxLight, 1255, 1160, 1179, 0, 0, 0},
    {Q::UVI, 1183, TextId::UvIndex, IdxUVI, 1256, 1185, 1187, 0, 0, 0},
    {Q::Wind, 1184, TextId::WindSpeed, IdxWind, 1248, 1157, 1158, 0, 0, 0},
    {Q::Gust, 1186, TextId::Gust, IdxGust, 1249, 1165, 1166, 0, 0, 0},
    {Q::RainDay, 1204, TextId::DayRainfall, IdxRainDay, 1250, 1167, 1168, 0, 0, 0},
    {Q::RainWeek, 1205, TextId::WeekRainfall, IdxRainWeek, 1251, 1169, 1170, 0, 0, 0},
    {Q::RainMonth, 1206, TextId::MonthRainfall, IdxRainMonth, 1252, 1171, 1172, 0, 0, 0},
    {Q::RainYear, 1207, TextId::YearRainfall, IdxRainYear, 1253, 1173, 1174, 0, 0, 0},
    {Q::RainRate, 1208, TextId::RainRate, IdxRainRate, 1254, 1175, 1176, 0, 0, 0},
    {Q::HeatIndex, 1181, TextId::HeatIndex, IdxHeatIndex, 1257, 1182, 1188, 0, 0, 0},
}};

} // namespace

CMaxMin::CMaxMin(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent)
    : CMaxMinBase({.rows = kRows,
                   .maxima = &StationData::MaxRecord,
                   .minima = &StationData::MinRecord,
                   .labelSuffix = QStringLiteral(":"),
                   .confirmationText = TextId::ClearMaxMinQuestion,
                   .clearJob = JobKind::ResetMaxMin},
                  boxes, jobs, texts, parent)
{
    setWindowTitle(texts.Text(TextId::MaxMinCaption));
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
