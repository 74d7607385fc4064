#pragma once

#include "config/UploadServiceDialog.h"

// The WeatherBug account: section weatherbug of Main.ini.
class UploadInt1 : public UploadServiceDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 334;

    UploadInt1(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
               const InterfaceTexts& texts, QWidget* parent = nullptr);
};
