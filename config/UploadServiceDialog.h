#pragma once

#include "config/UploadDialog.h"
#include "upload/UploadSettingsFile.h"

class InterfaceTexts;
class MessageBoxes;
class QCheckBox;
class QLineEdit;
class UploadStatusLine;

// What sets one upload service's dialog apart from another's.
struct UploadServiceForm {
    QString section; // of Main.ini, also the dialog's caption
    QString host;    // shown read-only, written back as the server
    int serverLabelId = 0;
    int idLabelId = 0;
    int passwordLabelId = 0;
    QString passwordLabel;
    int stationNumberLabelId = 0; // 0: the service has no station number
};

// The account at a service with a fixed upload host: station ID, password,
// (station number) and automatic upload, kept in the service's section of Main.ini.
class UploadServiceDialog : public UploadDialog {
    Q_OBJECT

public:
    // How the service's uploads went, shown under the account.
    void ShowUploadStatus(const QString& text) override;

protected:
    UploadServiceDialog(UploadServiceForm service, const QString& settingsPath, const PasswordVault& vault,
                        MessageBoxes& boxes, const InterfaceTexts& texts, QWidget* parent);

private:
    void BuildControls();
    void ShowAccount();
    void Save();

    UploadServiceForm m_service;
    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;
    QString m_serverPort; // carried through as read

    QLineEdit* m_server = nullptr;
    QLineEdit* m_stationId = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_stationNumber = nullptr; // null when the service has none
    QCheckBox* m_autoUpload = nullptr;
    UploadStatusLine* m_status = nullptr;
};
