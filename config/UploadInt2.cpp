#include "config/UploadInt2.h"

#include "config/UploadHosts.h"
#include "settings/MainIni.h"

UploadInt2::UploadInt2(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                       const InterfaceTexts& texts, QWidget* parent)
    : UploadServiceDialog({.section = MainIni::kWeathercloudSection,
                           .host = QString::fromLatin1(UploadHosts::kWeathercloudHost),
                           .serverLabelId = 1313,
                           .idLabelId = 1314,
                           .passwordLabelId = 1315,
                           .passwordLabel = QStringLiteral("key:"),
                           .stationNumberLabelId = 0},
                          settingsPath, vault, boxes, texts, parent)
{
}
