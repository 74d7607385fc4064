#pragma once

#include "web/HttpReply.h"

#include <QString>
#include <QUrlQuery>

// /api/reports/month/YYYY-MM, /api/reports/year/YYYY and /api/reports/records:
// the climate reports of the data folder, as `skyrill-cli report` writes
// them, in JSON (the default) or with format=txt the fixed-width text.
// `path` is what follows /api/reports/.
HttpReply ReportAnswer(const QString& path, const QUrlQuery& query, const QString& databasePath);
