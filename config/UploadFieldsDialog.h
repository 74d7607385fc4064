#pragma once

#include "config/UploadSettingsFile.h"

#include <QDialog>

#include <vector>

class InterfaceTexts;
class MessageBoxes;
class QCheckBox;
class QLineEdit;
class UploadStatusLine;
struct UploadTargetDescription;

// The account of a service added after the first release, built from its
// description's fields: one edit per setting (masked and stored protected
// when secret), the Autosend box, the service's upload status.
class UploadFieldsDialog : public QDialog {
    Q_OBJECT

public:
    // The id of the edit of the description's field at `index`.
    static constexpr int kFirstFieldId = 3900;

    UploadFieldsDialog(const UploadTargetDescription& service, const QString& settingsPath, const PasswordVault& vault,
                       MessageBoxes& boxes, const InterfaceTexts& texts, QWidget* parent = nullptr);

    void ShowUploadStatus(const QString& text);

private:
    void Save();

    const UploadTargetDescription& m_service;
    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;
    std::vector<QLineEdit*> m_edits; // one per field, null for Autosend
    QCheckBox* m_autoUpload = nullptr;
    UploadStatusLine* m_status = nullptr;
};
