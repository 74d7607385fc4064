#include "link/StationDirectory.h"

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
    return m_stations;
}

void StationDirectory::SetCurrentAddress(const QString& address)
{
    std::lock_guard lock(m_mutex);
    m_currentAddress = address;
}

void StationDirectory::SetConfiguredName(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_configuredName = name.left(kMaxNameLength);
}

void StationDirectory::StationHeard(const QString& name, const QString& address)
{
    std::lock_guard lock(m_mutex);
    if (m_stations.size() < kMaxStations)
        m_stations.try_emplace(name, address);
    // A console without a name is no console anybody configured.
    if (!name.isEmpty() && name == m_configuredName) {
        m_currentAddress = address;
        m_currentName = name;
    }
}

bool StationDirectory::SelectStation(const QString& name)
{
    bool otherConsole = false;
    RememberStation remember;
    {
        std::lock_guard lock(m_mutex);
        otherConsole = !m_configuredName.isEmpty() && m_configuredName != name;
        if (otherConsole)
            m_currentAddress.clear();
        m_currentName = name;
        if (const auto station = m_stations.find(name); station != m_stations.end())
            m_currentAddress = station->second;
        remember = m_rememberStation;
    }
    if (remember)
        remember(name);
    return otherConsole;
}

void StationDirectory::SetRememberStation(RememberStation remember)
{
    std::lock_guard lock(m_mutex);
    m_rememberStation = std::move(remember);
}

StationDirectory::Choice StationDirectory::Chosen() const
{
    std::lock_guard lock(m_mutex);
    return {m_currentName, m_currentAddress};
}

void StationDirectory::ConfirmConnected(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_configuredName = name;
}

void StationDirectory::ForgetStations()
{
    std::lock_guard lock(m_mutex);
    m_stations.clear();
    m_currentAddress.clear();
    m_currentName.clear();
}

void StationDirectory::EnumerateAdapters() { SetAdapterTable(LocalAdapterTable()); }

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
