#pragma once

#include "store/ServiceState.h"
#include "store/ServiceStateFile.h"

#include <QDateTime>
#include <QString>

#include <mutex>

// The station service's state as it changes, each change written to the
// state file at once. Safe from any thread.
class ServiceStatus {
public:
    explicit ServiceStatus(const QString& dataDirectory);

    void Started();
    void Connected(const QString& name, const QString& address);
    void Disconnected();
    void LiveRead(const QDateTime& readAtUtc);
    void Downloaded(const QDateTime& endedUtc, const QString& syncReport);
    // The service ends: it holds no console any more.
    void Stopped();

    ServiceState State() const;

private:
    template <typename Change>
    void Apply(Change&& change);

    ServiceStateFile m_file;
    mutable std::mutex m_mutex;
    ServiceState m_state;
};
