#pragma once

#include "config/UploadServiceDialog.h"

// The Weathercloud account: section weathercloud of Main.ini. Its key is a
// password and is kept and shown like one.
class UploadInt2 : public UploadServiceDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 335;

    UploadInt2(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
               const InterfaceTexts& texts, QWidget* parent = nullptr);
};
