#include "link/StationDirectory.h"

#include <algorithm>
#include <utility>

namespace {

// Characters that would let a name forge lines or columns of printed output,
// move a terminal's cursor or turn text around: all of them go.
bool IsPrintable(QChar character)
{
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

std::optional<QString> PrintableName(const QString& heard)
{
    QString name;
    std::copy_if(heard.cbegin(), heard.cend(), std::back_inserter(name), IsPrintable);
    if (name.trimmed().isEmpty() || name.size() > StationDirectory::kMaxHeardNameLength)
        return std::nullopt;
    return name;
}

} // namespace

QString StationDirectory::CurrentAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_currentAddress;
}

QString StationDirectory::CurrentName() const
{
    std::lock_guard lock(m_mutex);
    return m_currentName;
}

QString StationDirectory::ConfiguredName() const
{
    std::lock_guard lock(m_mutex);
    return m_configuredName;
}

std::map<QString, QString> StationDirectory::Stations() const
{
    std::lock_guard lock(m_mutex);
    std::map<QString, QString> stations;
    for (const auto& [name, station] : m_stations)
        stations.emplace_hint(stations.end(), name, station.address);
    return stations;
}

void StationDirectory::SetCurrentAddress(const QString& address)
{
    std::lock_guard lock(m_mutex);
    m_currentAddress = address;
    m_currentPort = 0;
    m_chosen.notify_all();
}

void StationDirectory::SetConfiguredName(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_configuredName = name.left(kMaxNameLength);
}

bool StationDirectory::WaitForChoice(const std::stop_token& stop, std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    m_chosen.wait_for(lock, stop, patience, [this] { return !m_currentAddress.isEmpty(); });
    return !stop.stop_requested();
}

void StationDirectory::StationHeard(const QString& heardName, const QString& address)
{
    const std::optional<QString> name = PrintableName(heardName);
    if (!name)
        return;
    std::lock_guard lock(m_mutex);
    AddStationLocked(*name, address);
    if (*name == m_configuredName) {
        m_currentAddress = address;
        m_currentPort = 0;
        m_currentName = *name;
        m_chosen.notify_all();
    }
}

void StationDirectory::AddStationLocked(const QString& name, const QString& address)
{
    const std::uint64_t reply = ++m_replies;
    if (const auto station = m_stations.find(name); station != m_stations.end()) {
        station->second.lastHeard = reply;
        return;
    }
    if (m_stations.size() >= kMaxStations && !MakeRoomLocked(name))
        return;
    m_stations.emplace(name, HeardStation{address, reply});
}

bool StationDirectory::MakeRoomLocked(const QString& newcomer)
{
    // Unknown names go before known ones, the one heard longest ago first. A
    // known name goes only to make room for another known one, and the
    // configured console never.
    const bool newcomerKnown = IsKnownLocked(newcomer);
    const auto goesBefore = [this](const auto& one, const auto& other) {
        const bool oneKnown = IsKnownLocked(one.first);
        if (oneKnown != IsKnownLocked(other.first))
            return !oneKnown;
        return one.second.lastHeard < other.second.lastHeard;
    };
    auto leaving = m_stations.end();
    for (auto station = m_stations.begin(); station != m_stations.end(); ++station) {
        const bool mayGo = !IsKnownLocked(station->first) || (newcomerKnown && station->first != m_configuredName);
        if (mayGo && (leaving == m_stations.end() || goesBefore(*station, *leaving)))
            leaving = station;
    }
    if (leaving == m_stations.end())
        return false;
    m_stations.erase(leaving);
    return true;
}

bool StationDirectory::IsKnownLocked(const QString& name) const
{
    return name == m_configuredName || name == m_currentName || m_connectedNames.contains(name);
}

bool StationDirectory::SelectStation(const QString& name)
{
    bool otherConsole = false;
    RememberStation remember;
    {
        std::lock_guard lock(m_mutex);
        // Leaving a console given by its address always ends its connection:
        // the one picked by name may listen elsewhere.
        otherConsole = (!m_configuredName.isEmpty() && m_configuredName != name) || m_givenAddress;
        if (otherConsole)
            m_currentAddress.clear();
        m_givenAddress.reset();
        m_currentPort = 0;
        m_currentName = name;
        if (const auto station = m_stations.find(name); station != m_stations.end())
            m_currentAddress = station->second.address;
        m_chosen.notify_all();
        remember = m_rememberStation;
    }
    if (remember)
        remember(name, QString());
    return otherConsole;
}

bool StationDirectory::ChooseAddress(const ConsoleAddress& address)
{
    QString name;
    bool otherConsole = false;
    RememberStation remember;
    {
        std::lock_guard lock(m_mutex);
        const auto heardThere = std::find_if(m_stations.cbegin(), m_stations.cend(), [&](const auto& station) {
            return station.second.address == address.host;
        });
        if (heardThere != m_stations.cend())
            name = heardThere->first;
        otherConsole = m_currentAddress != address.host || m_currentPort != address.port;
        m_givenAddress = address;
        m_givenName = name;
        ChooseGivenLocked();
        // Else a console of the old configured name, heard meanwhile, would take its place.
        m_configuredName = name;
        remember = m_rememberStation;
    }
    if (remember)
        remember(name, address.Text());
    return otherConsole;
}

void StationDirectory::UseRememberedAddress(const ConsoleAddress& address, const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_givenAddress = address;
    m_givenName = name;
    ChooseGivenLocked();
}

void StationDirectory::ChooseGivenLocked()
{
    m_currentAddress = m_givenAddress->host;
    m_currentPort = m_givenAddress->port;
    m_currentName = m_givenName;
    m_chosen.notify_all();
}

std::optional<ConsoleAddress> StationDirectory::GivenAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_givenAddress;
}

void StationDirectory::SetRememberStation(RememberStation remember)
{
    std::lock_guard lock(m_mutex);
    m_rememberStation = std::move(remember);
}

StationDirectory::Choice StationDirectory::Chosen() const
{
    std::lock_guard lock(m_mutex);
    return {m_currentName, m_currentAddress, m_currentPort};
}

void StationDirectory::ConfirmConnected(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_configuredName = name;
    if (!name.isEmpty())
        m_connectedNames.insert(name);
}

void StationDirectory::ForgetStations()
{
    std::lock_guard lock(m_mutex);
    m_stations.clear();
    m_currentAddress.clear();
    m_currentPort = 0;
    m_currentName.clear();
    if (m_givenAddress)
        ChooseGivenLocked();
}

void StationDirectory::EnumerateAdapters()
{
    SetAdapterTable(LocalAdapterTable());
}

void StationDirectory::SetAdapterTable(AdapterTable table)
{
    std::lock_guard lock(m_mutex);
    m_adapters = std::move(table);
}

QStringList StationDirectory::AdapterAddresses() const
{
    std::lock_guard lock(m_mutex);
    return m_adapters.AdapterAddresses;
}

void StationDirectory::ChooseAdapter(const QString& bindAddress, int broadcastIndex)
{
    std::lock_guard lock(m_mutex);
    m_bindAddress = bindAddress;
    m_broadcastIndex = broadcastIndex;
}

bool StationDirectory::ChooseAdapterOfAddress(AdapterTable table, const QString& bindAddress)
{
    const auto index = table.AdapterAddresses.indexOf(bindAddress);
    if (index < 0)
        return false;
    SetAdapterTable(std::move(table));
    ChooseAdapter(bindAddress, static_cast<int>(index));
    return true;
}

QString StationDirectory::BindAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_bindAddress;
}

int StationDirectory::BroadcastIndex() const
{
    std::lock_guard lock(m_mutex);
    return m_broadcastIndex;
}

std::optional<std::uint32_t> StationDirectory::DiscoveryDestination() const
{
    std::lock_guard lock(m_mutex);
    if (m_broadcastIndex < 0 || static_cast<std::size_t>(m_broadcastIndex) >= m_adapters.BroadcastAddresses.size())
        return std::nullopt;
    return m_adapters.BroadcastAddresses[static_cast<std::size_t>(m_broadcastIndex)];
}
