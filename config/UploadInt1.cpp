#include "config/UploadInt1.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

UploadInt1::UploadInt1(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                       const InterfaceTexts& texts, QWidget* parent)
    : UploadServiceDialog({.section = DescriptionOf(UploadTarget::WeatherBug).section,
                           .host = DescriptionOf(UploadTarget::WeatherBug).defaultHost,
                           .serverLabelId = 1309,
                           .idLabelId = 1310,
                           .passwordLabelId = 1311,
                           .passwordLabel = QStringLiteral("Password:"),
                           .stationNumberLabelId = 1312},
                          settingsPath, vault, boxes, texts, parent)
{
}
