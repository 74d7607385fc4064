#include "web/WebEntry.h"

#include "store/ReadingSinks.h"
#include "web/WebService.h"

std::unique_ptr<WebService> StartWebService(const HttpAddress& where, WebServerOptions options, ReadingSinks& sinks,
                                            QString& error)
{
    options.address = where.address;
    options.port = where.port;
    auto service = std::make_unique<WebService>(std::move(options));
    if (!service->Start(error))
        return nullptr;
    sinks.Add(service->Sink());
    return service;
}
