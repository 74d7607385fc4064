#pragma once

#include <QTextStream>

struct StationData;

// Every reading, record and setting of a block, one per line with its unit,
// in the units the console is set to.
void WriteLiveReport(const StationData& block, QTextStream& out);

// The settings and alarm limits of a block, as the live report shows them.
void WriteSettingsReport(const StationData& block, QTextStream& out);
