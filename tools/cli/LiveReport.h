#pragma once

#include <QTextStream>

struct StationData;

// Every reading, record and setting of a block, one per line with its unit,
// in the units the console is set to.
void WriteLiveReport(const StationData& block, QTextStream& out);
