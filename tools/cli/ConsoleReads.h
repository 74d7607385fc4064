#pragma once

#include "station/LiveJson.h"

#include <QTextStream>

class ConsoleReader;
struct StationData;

// The reads of the console the commands share. A read that fails is told to
// err in one line (naming every part that did not arrive); the fields it
// would fill keep their values.

// Current readings, records and settings: everything the live report shows.
LiveReads ReadLive(ConsoleReader& reader, StationData& block, QTextStream& err);

// The settings image, decoded into block.
bool ReadSettings(ConsoleReader& reader, StationData& block, QTextStream& err);
