// History data that reaches for its own windows: a folder inside history/ is another library.
#include "history/windows/History.h"
