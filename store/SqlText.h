#pragma once

#include <string>
#include <string_view>

// Statement text helpers. Only names from DatabaseNames go through here;
// values are always bound as parameters.
namespace SqlText {

inline std::string Quoted(std::string_view name)
{
    std::string text;
    text.reserve(name.size() + 2);
    text += '"';
    text += name;
    text += '"';
    return text;
}

} // namespace SqlText
