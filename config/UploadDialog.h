#pragma once

#include "upload/UploadTarget.h"

#include <QDialog>

#include <vector>

// What the main window does with any upload dialog: show how the service's
// uploads went, then run it.
class UploadDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // How the uploads of the dialog's services went, shown under the account.
    virtual void ShowUploadStatus(const QString& text) = 0;
    // After it saved: the services whose settings the uploads read again,
    // given those its menu item showed (a list adds the ones it added).
    virtual std::vector<UploadTarget> SavedTargets(std::vector<UploadTarget> shown) const { return shown; }
};
