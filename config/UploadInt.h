#pragma once

#include "config/UploadDialog.h"
#include "upload/UploadSettingsFile.h"

class InterfaceTexts;
class MessageBoxes;
class PasswordVault;
class QCheckBox;
class QComboBox;
class QLineEdit;
class UploadStatusLine;

// The account for uploads to Weather Underground or to a custom server, kept
// in Main.ini: section Upload for the one, Custom for the other, and [Up] Type
// telling which one the dialog shows. Choosing a website reloads that
// section from the file. The custom server is saved in its WU-protocol
// section as well (WriteCustomServerSection), which is then its account.
class UploadInt : public UploadDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 331;
    enum class Mode { WeatherUnderground, Custom };

    UploadInt(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes, const InterfaceTexts& texts,
              QWidget* parent = nullptr);

    Mode CurrentMode() const { return m_mode; }
    // How the uploads of the two sections went, shown under the account.
    void ShowUploadStatus(const QString& text) override;

private:
    enum class Opening { First, Switch };

    void BuildControls();
    void ShowWeatherUnderground();
    void ShowCustom(Opening opening);
    // ReadOnly from the section, the ID, password and Auto Upload from the
    // one they are sent with (the custom server's WU-protocol section, once written).
    void ShowAccount(const QString& section, const QString& accountSection);
    void WebsiteChosen(int index);
    void Save();

    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;
    Mode m_mode = Mode::Custom;
    QString m_readOnly; // carried through from the section last read

    QComboBox* m_siteList = nullptr;     // fixed entries, Weather Underground mode
    QComboBox* m_siteEditable = nullptr; // the custom site's name can be typed
    QLineEdit* m_server = nullptr;
    QComboBox* m_serverType = nullptr;
    QLineEdit* m_port = nullptr;
    QComboBox* m_uploadType = nullptr;
    QLineEdit* m_stationId = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_autoUpload = nullptr;
    UploadStatusLine* m_status = nullptr;
};
