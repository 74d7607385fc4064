#pragma once

#include <QString>

class MessageBoxes;

// The boxes the history and graph windows show, captioned with the
// program's name.
namespace DialogMessages {

void Inform(MessageBoxes& boxes, const QString& text);
void ReportError(MessageBoxes& boxes, const QString& text);
// OK and Cancel with the warning icon, Cancel the default; true on OK.
bool Confirm(MessageBoxes& boxes, const QString& text);

} // namespace DialogMessages
