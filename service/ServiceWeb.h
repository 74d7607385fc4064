#pragma once

#include "web/WebServerOptions.h"

class StationService;

// What the web server of skyrilld reads: the service's database and
// Main.ini, its status as `skyrill-cli status --json` prints it, and the
// console's state from the service's. The service must outlive the server.
WebServerOptions ServiceWebOptions(const StationService& service);
