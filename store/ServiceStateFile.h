#pragma once

#include "store/ServiceState.h"

#include <QString>

#include <optional>

// The station service's state in a small JSON file beside the database, so
// that skyrill-cli status can tell it without asking the service. Written
// whole into a new file that then replaces the old one, readable by the
// user only (it names the console's address).
class ServiceStateFile {
public:
    explicit ServiceStateFile(const QString& dataDirectory);

    const QString& Path() const { return m_path; }
    // False when the file cannot be written (the reason goes to Qt's log).
    bool Write(const ServiceState& state) const;
    // Nothing when there is no file or it cannot be read as one.
    std::optional<ServiceState> Read() const;

private:
    QString m_path;
};
