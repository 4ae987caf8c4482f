#pragma once
// UTF-8 steps shared by text layout, rich-text markup and text fields, so all three agree on
// where a character begins and ends: a byte that does not start a whole, well-formed sequence is
// a character of its own (drawn as the replacement glyph), never skipped and never a crash.
//
//   const Utf8Char c = DecodeUtf8(text, at);        // c.codePoint, c.length (>= 1 inside text)
//   const std::size_t before = PreviousUtf8Start(text, caret);
#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Char {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 0;  // bytes; 0 only at or past the end
};

// Inline: text layout decodes every character of every label each frame.
inline Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) {
        return {kReplacementCharacter, 1};
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return {kReplacementCharacter, 1};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length};
}

// Where the character that ends at `at` starts (0 at the start).
std::size_t PreviousUtf8Start(std::string_view text, std::size_t at);
std::size_t CountUtf8(std::string_view text);
// The bytes of the first `characters` characters, or of the whole text when it has fewer.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t characters);

}  // namespace engine
