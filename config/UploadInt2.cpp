#include "config/UploadInt2.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

UploadInt2::UploadInt2(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                       const InterfaceTexts& texts, QWidget* parent)
    : UploadServiceDialog({.section = DescriptionOf(UploadTarget::Weathercloud).section,
                           .host = DescriptionOf(UploadTarget::Weathercloud).defaultHost,
                           .serverLabelId = 1313,
                           .idLabelId = 1314,
                           .passwordLabelId = 1315,
                           .passwordLabel = QStringLiteral("key:"),
                           .stationNumberLabelId = 0},
                          settingsPath, vault, boxes, texts, parent)
{
}
