#pragma once

#include "link/ConnectResult.h"
#include "link/LinkOptions.h"
#include "link/StationConnection.h"
#include "link/StationDirectory.h"

#include <QString>

// The link to the console that every link thread and dialog shares: the
// station directory (who the console is and where) and the connection to it.
// What needs both lives here: connecting to the chosen console, picking
// another one, and dropping a console that stopped answering.
class StationLink {
public:
    static constexpr int kFailureLimit = 3; // consecutive failed exchanges that drop the connection

    explicit StationLink(LinkOptions options = {});
    StationLink(const StationLink&) = delete;
    StationLink& operator=(const StationLink&) = delete;

    const LinkOptions& Options() const { return m_options; }
    StationDirectory& Directory() { return m_directory; }
    const StationDirectory& Directory() const { return m_directory; }
    StationConnection& Connection() { return m_connection; }
    const StationConnection& Connection() const { return m_connection; }

    // Connects to the chosen console; on success it becomes the configured one.
    [[nodiscard]] ConnectResult ConnectStation();

    // The user picked a console: a different one ends the connection.
    void SelectStation(const QString& name);
    // The user gave the console's address: another console than the chosen
    // one ends the connection.
    void ChooseAddress(const ConsoleAddress& address);

    // Discovery asks while no console is chosen, and while a console given by
    // its address does not answer: one of the configured name may have moved.
    bool DiscoveryNeeded() const;

    // After kFailureLimit failed exchanges: forget the consoles heard and the
    // chosen one and close the connection, so discovery starts over. True when it did.
    bool DropFailingConnection();

private:
    const LinkOptions m_options;
    StationDirectory m_directory;
    StationConnection m_connection;
};
