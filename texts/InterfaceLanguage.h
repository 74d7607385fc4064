#pragma once

#include <QString>

#include <span>

// The ten interface languages: the name Main.ini stores, the language
// identifier it selects and the text tables shipped for it.
namespace InterfaceLanguage {

// What a name that matches no language selects: the platform's default,
// which is English here.
constexpr int kDefault = 0;
constexpr int kEnglish = 1033;

struct Language {
    int identifier;
    const char* mainIniName; // [Language] Language
    const char* tableName;   // base name of the text and menu tables
    const char* nativeName;  // UTF-8: the language's name for itself, as the Language dialog lists it
    const char* localeName;  // of Qt's translations and of dates in pickers
};

// In the order the Language dialog lists them.
std::span<const Language> All();

// Exact, case-sensitive comparison; kDefault when nothing matches.
int IdentifierFromName(const QString& mainIniName);

// The language whose tables an identifier loads: English for kDefault and
// for any identifier that is not one of the ten.
const Language& ForIdentifier(int identifier);

} // namespace InterfaceLanguage
