#pragma once

#include "service/ServiceOptions.h"
#include "service/StationService.h"

class ServiceLog;

// One run of skyrilld inside a running QCoreApplication: the station
// service on the folder the options name (the demo's with its simulated
// console), until SIGTERM or SIGINT; SIGHUP reads Main.ini again. Returns
// the exit code.
int RunStationService(const ServiceOptions& options, StationServiceEnvironment environment, ServiceLog& log);
