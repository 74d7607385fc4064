#pragma once

#include "store/ReadingSink.h"
#include "store/ServiceState.h"
#include "store/ServiceStateFile.h"

#include <QDateTime>
#include <QString>

class QThread;

#include <memory>
#include <mutex>

// The station service's state as it changes, each change written to the
// state file: at once on the thread that made it (the event loop's), and
// from the worker's thread by that event loop, so that a slow disk never
// holds up a live read. As a reading sink of the document it notes the time
// of each live read. Make it with std::make_shared; safe from any thread.
class ServiceStatus : public ReadingSink, public std::enable_shared_from_this<ServiceStatus> {
public:
    explicit ServiceStatus(const QString& dataDirectory);

    void Started();
    void Connected(const QString& name, const QString& address);
    void Disconnected();
    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;
    void Downloaded(const QDateTime& endedUtc, const QString& syncReport);
    // The service ends: it holds no console any more.
    void Stopped();

    ServiceState State() const;

private:
    template <typename Change>
    void Apply(Change&& change);
    void WriteFile() const;

    QThread* const m_owner;
    ServiceStateFile m_file;
    mutable std::mutex m_mutex;
    ServiceState m_state;
};
