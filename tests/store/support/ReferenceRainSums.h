#pragma once

#include "store/RainSums.h"

#include <span>
#include <vector>

class CRecordStore;

// The rain sums of rows computed the plain way, as reference: five sum
// queries over the whole table per row, through the store's own SelectRainSum
// and SelectRainTotal.
std::vector<RainSums> ReferenceRainSums(CRecordStore& store, std::span<const StoredRecordRef> rows);
