#pragma once

#include <QLabel>

// The last line of an upload dialog: how its service's uploads went (last
// success, last failure and why, what waits). Hidden while there is nothing
// to tell, so a dialog of a service never used looks as it always did.
class UploadStatusLine : public QLabel {
    Q_OBJECT

public:
    explicit UploadStatusLine(QWidget* parent);

    void Show(const QString& text);
};
