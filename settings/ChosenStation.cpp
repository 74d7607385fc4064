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

} // namespace ChosenStation
