#pragma once
// Letter case for the ASCII words the game compares: command names, configuration values, web
// address schemes, the designer's product names. Other bytes (UTF-8's included) stay as they are.
//
//   ToLowerAscii("AddCash") == "addcash"
//   EqualsIgnoringCase("Organic", "organic")
//   StartsWithIgnoringCase("Help", "he")
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

inline char LowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerAscii);
    return lower;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace engine
