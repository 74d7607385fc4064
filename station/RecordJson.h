#pragma once

#include "station/RecordSets.h"

#include <QJsonObject>
#include <QJsonValue>

#include <span>

// A record's values as scripts and subscribers read them: by field name, in
// the console's base units, null for a value the console marks missing.

// The shortest decimal that reads back as the float (21.3, never
// 21.299999237060547); null for the no-value marker.
QJsonValue RecordNumber(float value);
QJsonValue RecordNumber(std::int32_t value);

QJsonValue RecordFieldJson(const WeatherRecord& record, const RecordField& field);
QJsonObject RecordJson(const WeatherRecord& record, std::span<const RecordField> fields);
