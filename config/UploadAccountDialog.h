#pragma once

#include "config/UploadDialog.h"
#include "upload/UploadSettingsFile.h"

#include <vector>

class InterfaceTexts;
class MessageBoxes;
class QCheckBox;
class QLineEdit;
class UploadStatusLine;
struct UploadTargetDescription;

// The account of a service without a dialog of its own, built from its
// description: one box per setting (secrets masked and stored protected)
// and automatic upload, kept in the service's section of Main.ini.
class UploadAccountDialog : public UploadDialog {
    Q_OBJECT

public:
    UploadAccountDialog(const UploadTargetDescription& service, const QString& settingsPath, const PasswordVault& vault,
                        MessageBoxes& boxes, const InterfaceTexts& texts, QWidget* parent = nullptr);

    void ShowUploadStatus(const QString& text) override;

private:
    void BuildControls();
    void ShowAccount();
    void Save();

    const UploadTargetDescription& m_service;
    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;
    const QString m_switchKey;        // of the Auto Upload box
    std::vector<QLineEdit*> m_fields; // in the order of the description's fields
    QCheckBox* m_autoUpload = nullptr;
    UploadStatusLine* m_status = nullptr;
};
