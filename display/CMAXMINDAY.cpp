#include "display/CMAXMINDAY.h"

#include "station/ValueText.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <array>

namespace {

using Q = RecordQuantity;

// quantity, group, its text, time entry, max label/value/time, min label/value/time
constexpr std::array<MaxMinRow, 11> kRows{{
    {Q::InTemp, 1292, TextId::IndoorTemperature, IdxInTemp, 1253, 1238, 1274, 1270, 1248, 1284},
    {Q::OutTemp, 1293, TextId::OutdoorTemperature, IdxOutTemp, 1254, 1239, 1275, 1263, 1249, 1285},
    {Q::InHumi, 1294, TextId::IndoorHumidity, IdxInHumi, 1255, 1240, 1276, 1269, 1271, 1290},
    {Q::OutHumi, 1295, TextId::OutdoorHumidity, IdxOutHumi, 1256, 1241, 1277, 1272, 1273, 1291},
    {Q::AbsPressure, 1296, TextId::AbsolutePressure, IdxAbsPressure, 1257, 1242, 1278, 1264, 1250, 1286},
    {Q::RelPressure, 1297, TextId::RelativePressure, IdxRelPressure, 1258, 1243, 1279, 1265, 1251, 1287},
    {Q::DewPoint, 1298, TextId::DewPoint, IdxDewPoint, 1259, 1244, 1280, 1266, 1252, 1288},
    {Q::HeatIndex, 1299, TextId::HeatIndex, IdxHeatIndex, 1260, 1245, 1281, 0, 0, 0},
    {Q::Light, 1300, TextId::Light, IdxLight, 1261, 1246, 1282, 0, 0, 0},
    {Q::UVI, 1301, TextId::UvIndex, IdxDayUVI, 1262, 1247, 1283, 0, 0, 0},
    {Q::WindChill, 1302, TextId::WindChill, IdxWindChill, 0, 0, 0, 1267, 1268, 1289},
}};

} // namespace

CMAXMINDAY::CMAXMINDAY(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent)
    : CMaxMinBase({.rows = kRows,
                   .maxima = &StationData::DayMax,
                   .minima = &StationData::DayMin,
                   .labelSuffix = QStringLiteral(" :"),
                   .confirmationText = TextId::ClearMaxMinDayQuestion,
                   .clearJob = JobKind::ClearDayMaxMin},
                  boxes, jobs, texts, parent)
{
    setWindowTitle(texts.Text(TextId::MaxMinDay));
}

QString CMAXMINDAY::TimeText(const MaxMinRow& row, bool maximum)
{
    const StationData& block = Data();
    const ExtremeTime& entry = (maximum ? block.DayMaxTime : block.DayMinTime)[static_cast<std::size_t>(row.timeEntry)];
    return TimeOfDayText(entry.Hour, entry.Minute, ConsoleTimeFormat(block));
}
