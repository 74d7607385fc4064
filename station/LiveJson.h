#pragma once

#include <QJsonObject>

struct StationData;

// Which reads of the console delivered; what was not read shows as null.
struct LiveReads {
    bool current = true;
    bool records = true;
    bool settings = true;

    bool All() const { return current && records && settings; }
};

// A block as scripts read it: the record sets by their field names, values in
// the console's base units (null for no value), the times of the extremes,
// and the Settings object.
QJsonObject LiveJson(const StationData& block, LiveReads reads = {});

// Units, interval, time zone, contrast, alarm time and switches, alarm limits.
QJsonObject SettingsJson(const StationData& block);
