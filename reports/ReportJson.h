#pragma once

#include "reports/ArchiveRecords.h"
#include "reports/ClimateArchive.h"

#include <QByteArray>

// The summaries as JSON, for programs: the same figures as the text, in the
// report's units (named under "units"), times as local "YYYY-MM-DDTHH:MM",
// null where the text is blank.
namespace ReportJson {

QByteArray Monthly(const MonthlyReport& report, const ReportOptions& options);
QByteArray Yearly(const YearlyReport& report, const ReportOptions& options);
QByteArray Records(const RecordsReport& report, const ReportOptions& options);

} // namespace ReportJson
