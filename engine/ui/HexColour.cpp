/*
 * Parses a colour from pairs of hexadecimal digits, one pair per channel, and gives no value for a
 * wrong length or a character that is no digit.
 */
#include "engine/ui/HexColour.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec4> ParseHexColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Six digits fill only three channels, so alpha keeps this 1.
    glm::vec4 colour{1.0f};
    for (std::size_t channel = 0; channel < hex.size() / 2; ++channel) {
        const std::optional<int> high = HexDigit(hex[channel * 2]);
        const std::optional<int> low = HexDigit(hex[channel * 2 + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // "79" gives 7 * 16 + 9 = 121, stored as about 0.475.
        colour[static_cast<glm::length_t>(channel)] =
            static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return colour;
}

}  // namespace engine
