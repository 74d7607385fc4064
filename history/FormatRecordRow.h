#pragma once

#include <QStringList>

struct DownloadParams;
struct WeatherRecord;

// The cells of one row of the history list: column 0 the row number, then
// time, interval, and the readings in the units of `units` (numbers only; the
// column headers carry the units). Missing values show as dashes.
inline constexpr int kHistoryColumnCount = 21;
QStringList FormatRecordRow(int rowNumber, const WeatherRecord& record, const DownloadParams& units);
