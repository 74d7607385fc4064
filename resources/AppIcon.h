#pragma once

#include <QIcon>

// The program's icon, a sun behind a grey cloud, drawn from its SVG at the
// usual icon sizes so that it looks sharp in title bars, task bars and docks.
QIcon AppIcon();
