#pragma once

#include "web/HttpAddress.h"
#include "web/WebServerOptions.h"

#include <QString>

#include <memory>

class ReadingSinks;
class WebService;

// What a program calls for --http ADDR:PORT: the web server listening
// there, its sink added to the program's reading sinks. Nothing, with the
// reason, when it cannot listen. The service ends with the returned object.
std::unique_ptr<WebService> StartWebService(const HttpAddress& where, WebServerOptions options, ReadingSinks& sinks,
                                            QString& error);
