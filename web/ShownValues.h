#pragma once

#include "station/RecordSets.h"

#include <QString>

struct DownloadParams;
class InterfaceTexts;

// A record's values as the window shows them: in the units the console is
// set to, with their unit ("21.3 °C", "45 %", "--.- hPa" for no value).
QString ShownValue(const WeatherRecord& record, const RecordField& field, const DownloadParams& units);

// The window's name of the quantity in the interface language; the field's
// own English label where the window has none.
QString FieldLabel(const RecordField& field, const InterfaceTexts& texts);
