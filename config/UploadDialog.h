#pragma once

#include <QDialog>

// What the main window does with any upload dialog: show how the service's
// uploads went, then run it.
class UploadDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // How the uploads of the dialog's services went, shown under the account.
    virtual void ShowUploadStatus(const QString& text) = 0;
};
