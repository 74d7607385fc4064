#pragma once

#include "reports/ArchiveRecords.h"
#include "reports/ClimateArchive.h"

#include <QString>

// The summaries in the fixed-width layout of the national weather services'
// climatological reports, in English as every program that writes them does,
// so that reports compare line by line.
namespace NoaaText {

QString Monthly(const MonthlyReport& report, const ReportOptions& options);
QString Yearly(const YearlyReport& report, const ReportOptions& options);
QString Records(const RecordsReport& report, const ReportOptions& options);

// The number of decimals each quantity is shown with in these units.
int TemperatureDecimals();
int RainDecimals(const ReportOptions& options);
int WindDecimals(const ReportOptions& options);
int PressureDecimals(const ReportOptions& options);

} // namespace NoaaText
