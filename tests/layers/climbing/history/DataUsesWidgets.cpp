// History data that reaches for a dialog helper: the layer check must refuse it.
#include "widgets/DialogBoxes.h"
