#pragma once

#include <QString>

#include <functional>

// The interface language of this run, from [Language] Language of Main.ini.
// On the first run (no value) "English" is written and the Language dialog
// asks; whatever the user does there, the file then names a language.
// Returns the language identifier (InterfaceLanguage::kDefault when the name
// matches none).
int SelectInterfaceLanguage(const QString& settingsPath, const std::function<void()>& runLanguageDialog);
