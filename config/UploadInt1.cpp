#include "config/UploadInt1.h"

#include "config/UploadHosts.h"
#include "settings/MainIni.h"

UploadInt1::UploadInt1(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                       const InterfaceTexts& texts, QWidget* parent)
    : UploadServiceDialog({.section = MainIni::kWeatherBugSection,
                           .host = QString::fromLatin1(UploadHosts::kWeatherBugHost),
                           .serverLabelId = 1309,
                           .idLabelId = 1310,
                           .passwordLabelId = 1311,
                           .passwordLabel = QStringLiteral("Password:"),
                           .stationNumberLabelId = 1312},
                          settingsPath, vault, boxes, texts, parent)
{
}
