#include "texts/InterfaceLanguage.h"

#include <algorithm>
#include <array>

namespace InterfaceLanguage {

namespace {

constexpr std::array<Language, 10> kLanguages{{
    {2052, "Chinese", "chinese"},
    {1029, "Czech", "czech"},
    {1030, "Danish", "danish"},
    {1031, "Deutsch", "german"},
    {kEnglish, "English", "english"},
    {1036, "French", "french"},
    {1038, "Hungarian", "hungarian"},
    {1045, "Polish", "polish"},
    {1053, "Svenska", "swedish"},
    {14346, "Spanish", "spanish"},
}};

} // namespace

std::span<const Language> All()
{
    return kLanguages;
}

int IdentifierFromName(const QString& mainIniName)
{
    const auto found = std::ranges::find_if(kLanguages, [&](const Language& language) {
        return mainIniName == QLatin1String(language.mainIniName);
    });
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
