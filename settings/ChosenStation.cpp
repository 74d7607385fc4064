#include "settings/ChosenStation.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

namespace ChosenStation {

QString Read(const QString& settingsPath)
{
    return PrivateProfile::ReadString(settingsPath, MainIni::kDeviceSection, MainIni::kDeviceKey);
}

void Remember(const QString& settingsPath, const QString& name)
{
    PrivateProfile::WriteString(settingsPath, MainIni::kDeviceSection, MainIni::kDeviceKey, name);
}

QString ReadAddress(const QString& settingsPath)
{
    return PrivateProfile::ReadString(settingsPath, MainIni::kDeviceSection, MainIni::kConsoleAddressKey);
}

void RememberAddress(const QString& settingsPath, const QString& address)
{
    PrivateProfile::WriteString(settingsPath, MainIni::kDeviceSection, MainIni::kConsoleAddressKey, address);
}

QString ReadLocalAddress(const QString& settingsPath)
{
    return PrivateProfile::ReadString(settingsPath, MainIni::kDeviceSection, MainIni::kLocalAddressKey);
}

void RememberLocalAddress(const QString& settingsPath, const QString& address)
{
    PrivateProfile::WriteString(settingsPath, MainIni::kDeviceSection, MainIni::kLocalAddressKey, address);
}

} // namespace ChosenStation
