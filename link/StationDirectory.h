#pragma once

#include "link/AdapterTable.h"
#include "link/ConsoleAddress.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>

// Who the console is: the consoles discovery has heard (name to address), the
// configured console and the chosen one, the local adapter discovery asks from,
// and where a choice is remembered for the next run. Every member is guarded
// by one lock, so discovery, the watchdog, the worker and the pickers may use
// it from their own threads.
//
// Anybody on the network can answer discovery, under any name. The table of
// names heard stays bounded without letting a flood of names crowd out the
// consoles that matter: the configured and the chosen console, and every
// console connected to before, always find a place; unknown names give way,
// the one heard longest ago first. Names are kept as printable text only.
class StationDirectory {
public:
    static constexpr std::size_t kMaxStations = 64;
    static constexpr int kMaxNameLength = 259;     // of the configured name
    static constexpr int kMaxHeardNameLength = 64; // longer names heard are dropped

    // Keeps the console chosen for the next run: its name and, for a console
    // given by its address, that address as "host:port" (empty otherwise).
    using RememberStation = std::function<void(const QString& name, const QString& address)>;

    // --- The chosen console and the consoles heard.
    QString CurrentAddress() const;
    QString CurrentName() const;
    QString ConfiguredName() const;
    std::map<QString, QString> Stations() const;
    void SetCurrentAddress(const QString& address);
    void SetConfiguredName(const QString& name);
    // Waits until a console is chosen (at once when one is), at most the
    // given time: what chooses one wakes the waiter, which can connect
    // without waiting for its next tick. False when stopped.
    bool WaitForChoice(const std::stop_token& stop, std::chrono::milliseconds patience);

    // A discovery reply: the first address heard for a name stays; the
    // configured console becomes the chosen one. Control characters are taken
    // out of the name; a name then empty, or over-long, is dropped.
    void StationHeard(const QString& name, const QString& address);

    // The user picked a console; the name goes to the remember function, which
    // keeps it for the next run. True when it is another console than the
    // configured one, whose connection must then end.
    [[nodiscard]] bool SelectStation(const QString& name);
    void SetRememberStation(RememberStation remember);

    // The user gave the console's address (typed it, or named it on the
    // command line): it is chosen at once, under the name discovery heard
    // there if any, and is remembered. For the rest of the run it is the
    // console to come back to when the watchdog forgets the chosen one. True
    // when it is another console than the chosen one, whose connection must end.
    [[nodiscard]] bool ChooseAddress(const ConsoleAddress& address);
    // At start: the address remembered from an earlier run, for the console
    // of that name, chosen before discovery has heard anything. A console of
    // that name that discovery hears elsewhere still wins.
    void UseRememberedAddress(const ConsoleAddress& address, const QString& name);
    std::optional<ConsoleAddress> GivenAddress() const;

    // "Search again": discovery asks once more at its next tick.
    void RequestSearch() { m_searchRequested = true; }
    bool TakeSearchRequest() { return m_searchRequested.exchange(false); }

    // The chosen console's name and address, read together.
    struct Choice {
        QString name;
        QString address;
        std::uint16_t port = 0; // 0: the link's console port
    };
    Choice Chosen() const;
    // A connection to the console of that name stands: it is the configured
    // one now, and it keeps a place in the table for the rest of the run.
    void ConfirmConnected(const QString& name);
    // The console stopped answering: forget the consoles heard and the chosen
    // one, so that discovery starts over; a console given by its address is
    // chosen again.
    void ForgetStations();

    // --- Local adapters for discovery.
    void EnumerateAdapters();
    void SetAdapterTable(AdapterTable table);
    QStringList AdapterAddresses() const;
    void ChooseAdapter(const QString& bindAddress, int broadcastIndex);
    // Takes the table and chooses its adapter of that address; false (and
    // nothing changed) when no adapter of the table has it.
    bool ChooseAdapterOfAddress(AdapterTable table, const QString& bindAddress);
    QString BindAddress() const;
    int BroadcastIndex() const;
    // The broadcast address of the chosen adapter, if it has one.
    std::optional<std::uint32_t> DiscoveryDestination() const;

private:
    struct HeardStation {
        QString address;
        std::uint64_t lastHeard = 0; // a count of replies, so that the oldest can be found
    };

    void AddStationLocked(const QString& name, const QString& address);
    bool MakeRoomLocked(const QString& newcomer);
    bool IsKnownLocked(const QString& name) const;
    void ChooseGivenLocked(); // needs m_givenAddress

    mutable std::mutex m_mutex;
    std::condition_variable_any m_chosen; // a current address was set
    QString m_currentAddress;
    QString m_currentName;
    std::uint16_t m_currentPort = 0;
    QString m_configuredName;
    std::optional<ConsoleAddress> m_givenAddress;
    QString m_givenName;
    std::map<QString, HeardStation> m_stations;
    std::uint64_t m_replies = 0;
    std::set<QString> m_connectedNames; // consoles that answered a connection in this run
    AdapterTable m_adapters;
    QString m_bindAddress;
    int m_broadcastIndex = -1;
    RememberStation m_rememberStation;
    std::atomic<bool> m_searchRequested{false};
};
