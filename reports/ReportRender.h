#pragma once

#include "reports/ClimateArchive.h"

#include <QByteArray>
#include <QString>

// Which report: a month, a year or the records table.
struct ReportRequest {
    enum class Kind { Month, Year, Records };
    Kind kind = Kind::Month;
    int year = 0;
    int month = 0; // with Kind::Month
};

enum class ReportFormat { Text, Json, Html };

// The fixed-width text of the report, and the report in a format as bytes (UTF-8).
QString ReportText(const ClimateArchive& archive, const ReportRequest& request);
QByteArray RenderReport(const ClimateArchive& archive, const ReportRequest& request, ReportFormat format);
