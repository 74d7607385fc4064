#pragma once

#include <QString>

// A single-precision value with a fixed number of decimals (0 to 3), the
// same text QString::number(value, 'f', decimals) gives: ties round away from
// zero, and a negative value that rounds to zero keeps its minus sign.
// Much quicker, since history lists and exports format millions of values.
QString FixedPointText(float value, int decimals);
