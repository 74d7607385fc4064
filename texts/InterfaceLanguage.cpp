#include "texts/InterfaceLanguage.h"

#include <algorithm>
#include <array>

namespace InterfaceLanguage {

namespace {

constexpr std::array<Language, 10> kLanguages{{
    {2052, "Chinese", "chinese", "中文", "zh_CN"},
    {1029, "Czech", "czech", "Čeština", "cs_CZ"},
    {1030, "Danish", "danish", "Dansk", "da_DK"},
    {1031, "Deutsch", "german", "Deutsch", "de_DE"},
    {kEnglish, "English", "english", "English", "en_US"},
    {1036, "French", "french", "Français", "fr_FR"},
    {1038, "Hungarian", "hungarian", "Magyar", "hu_HU"},
    {1045, "Polish", "polish", "Polski", "pl_PL"},
    {1053, "Svenska", "swedish", "Svenska", "sv_SE"},
    {14346, "Spanish", "spanish", "Español", "es_ES"},
}};

} // namespace

std::span<const Language> All()
{
    return kLanguages;
}

int IdentifierFromName(const QString& mainIniName)
{
    const auto found = std::ranges::find_if(
        kLanguages, [&](const Language& language) { return mainIniName == QLatin1String(language.mainIniName); });
    return found == kLanguages.end() ? kDefault : found->identifier;
}

const Language& ForIdentifier(int identifier)
{
    const auto found = std::ranges::find(kLanguages, identifier, &Language::identifier);
    if (found != kLanguages.end())
        return *found;
    return *std::ranges::find(kLanguages, kEnglish, &Language::identifier);
}

} // namespace InterfaceLanguage
