#pragma once

#include "upload/UploadStatus.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The status of every service Main.ini configures (the registry's, and the
// WU-protocol servers it lists) as the history database keeps it, and the
// shared archive's once it was used (its waiting rows are the catch-up's
// progress); nothing when the file is missing or cannot be read (*error says
// why). Never creates a file.
std::optional<std::vector<UploadStatus>> ReadUploadStatuses(const QString& databasePath, const QString& mainIniPath,
                                                            QString* error);
// The same for a data folder without Main.ini: the registry's services.
std::optional<std::vector<UploadStatus>> ReadUploadStatuses(const QString& databasePath, QString* error);

// One line per service, times in local time, for a terminal.
QString UploadStatusText(const std::vector<UploadStatus>& statuses);
// {"services": [...]} with times in UTC (ISO 8601) or null, for scripts.
QByteArray UploadStatusJson(const std::vector<UploadStatus>& statuses);
