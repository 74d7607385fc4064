#include "config/UploadStatusLine.h"

UploadStatusLine::UploadStatusLine(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse); // a failure's reason can be copied into a support request
    setVisible(false);
}

void UploadStatusLine::Show(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
}
