#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 0;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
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

std::size_t PreviousUtf8Start(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    if (at == 0) {
        return 0;
    }
    // A sequence is at most four bytes: look back that far for a lead whose sequence ends here.
    for (std::size_t back = 2; back <= 4 && back <= at; ++back) {
        if (DecodeUtf8(text, at - back).length == back) {
            return at - back;
        }
    }
    return at - 1;
}

std::size_t CountUtf8(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).length) {
        ++count;
    }
    return count;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < characters && end < text.size(); ++count) {
        end += DecodeUtf8(text, end).length;
    }
    return end;
}

}  // namespace engine
