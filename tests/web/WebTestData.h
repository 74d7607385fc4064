#pragma once

#include "station/StationData.h"

#include <QString>

// What the web tests serve: a history database they fill, and live blocks.
namespace WebTestData {

// `count` records `stepSeconds` apart from `first` (a local date-time
// serial), OutTemp rising and falling over each day, in one transaction.
// False when the database cannot be written.
bool FillHistory(const QString& databasePath, double first, int count, int stepSeconds = 60);

// The OutTemp of the record FillHistory writes at row `index`.
float OutTempOfRow(int index, int stepSeconds = 60);

// A block as a live read delivers it, every reading set, OutTemp as given.
StationData LiveBlock(float outTemp);

} // namespace WebTestData
