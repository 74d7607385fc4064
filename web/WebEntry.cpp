#include "web/WebEntry.h"

#include "store/ReadingSinks.h"
#include "web/WebService.h"

std::unique_ptr<WebService> StartWebService(const HttpAddress& where, WebServerOptions options, ReadingSinks& sinks,
                                            QString& error)
{
    options.address = where.address;
    options.port = where.port;
    const auto lastLiveRead = options.lastLiveRead;
    auto service = std::make_unique<WebService>(std::move(options));
    if (!service->Start(error))
        return nullptr;
    // Before the sink joins: a read that comes meanwhile is newer and wins.
    if (const auto last = lastLiveRead ? lastLiveRead() : std::nullopt)
        service->Sink()->OnLiveRead(last->block, last->readAtUtc);
    sinks.Add(service->Sink());
    return service;
}
