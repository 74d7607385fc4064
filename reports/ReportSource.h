#pragma once

#include "reports/ClimateArchive.h"

#include <QString>

#include <memory>
#include <optional>

class MessageBoxes;

// The archive of a data folder for the reports: the daily summaries of its
// history database, in the units the console had at the last download, with
// the [Reports] settings of its Main.ini. Nothing when the database cannot be
// opened or read (the store has told the boxes why).
std::optional<ClimateArchive> LoadClimateArchive(const QString& dataFolder, MessageBoxes& boxes);
