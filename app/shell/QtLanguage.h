#pragma once

#include <QLocale>
#include <QTranslator>

// What Qt itself shows in the interface language: the texts of its standard
// buttons and dialogs, and dates in pickers. Lives as long as the program's
// windows, which use its translation; its end restores Qt's language as it was.
class QtLanguage {
public:
    QtLanguage() = default;
    ~QtLanguage();
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;

    // Makes the language's locale the default and loads Qt's translation of
    // it where the system has one (English needs none). False when Qt's texts stay English.
    bool Apply(int languageIdentifier);

private:
    QTranslator m_translator;
    bool m_installed = false;
    QLocale m_previousLocale; // the default before the first Apply
};
