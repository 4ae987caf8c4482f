#include "game/save/Base64.h"

#include <array>

#include "game/save/SaveError.h"

namespace farmshop {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> kDigits = [] {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        digits[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return digits;
}();

[[noreturn]] void ThrowInvalid() { throw SaveFormatError("The save string is not valid Base64."); }

std::uint32_t Digit(char c) {
    std::uint8_t digit = kDigits[static_cast<std::uint8_t>(c)];
    if (digit == kInvalid) {
        ThrowInvalid();
    }
    return digit;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                              bytes[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 0x3F];
        out[2] = kAlphabet[(group >> 6) & 0x3F];
        out[3] = kAlphabet[group & 0x3F];
        out += 4;
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 0x3F];
        if (rest == 2) {
            out[2] = kAlphabet[(group >> 6) & 0x3F];
        }
    }
    return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        ThrowInvalid();
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
    std::uint8_t* out = bytes.data();
    std::size_t fullGroups = padding == 0 ? text.size() / 4 : text.size() / 4 - 1;
    const char* in = text.data();
    for (std::size_t g = 0; g < fullGroups; ++g, in += 4) {
        std::uint32_t group = (Digit(in[0]) << 18) | (Digit(in[1]) << 12) | (Digit(in[2]) << 6) |
                              Digit(in[3]);
        out[0] = static_cast<std::uint8_t>(group >> 16);
        out[1] = static_cast<std::uint8_t>(group >> 8);
        out[2] = static_cast<std::uint8_t>(group);
        out += 3;
    }
    if (padding > 0) {
        std::uint32_t group = (Digit(in[0]) << 18) | (Digit(in[1]) << 12);
        out[0] = static_cast<std::uint8_t>(group >> 16);
        if (padding == 1) {
            group |= Digit(in[2]) << 6;
            out[1] = static_cast<std::uint8_t>(group >> 8);
        }
    }
    return bytes;
}

}  // namespace farmshop
