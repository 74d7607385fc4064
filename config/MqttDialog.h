#pragma once

#include "upload/UploadSettingsFile.h"

#include <QDialog>

class InterfaceTexts;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class UploadStatusLine;

// The [MQTT] section of Main.ini: the broker, its login (the password kept
// protected as the upload passwords are), the topics and Home Assistant's
// discovery; under them the broker state. Saving emits Saved(), on which the
// program starts its publisher again with the new settings.
class MqttDialog : public QDialog {
    Q_OBJECT

public:
    MqttDialog(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
               const InterfaceTexts& texts, QWidget* parent);

    // The broker state, in the interface language.
    void ShowStatus(const QString& text);

Q_SIGNALS:
    void Saved();

private:
    void BuildControls();
    void ShowSettings();
    void Save();

    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;

    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QCheckBox* m_tls = nullptr;
    QLineEdit* m_caFile = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_baseTopic = nullptr;
    QCheckBox* m_discovery = nullptr;
    QLineEdit* m_discoveryPrefix = nullptr;
    QCheckBox* m_retain = nullptr;
    QComboBox* m_qos = nullptr;
    UploadStatusLine* m_status = nullptr;
};
