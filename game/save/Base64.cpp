/*
 * Turns bytes into Base64 text and back, three bytes to four characters at a time. Both directions
 * loop over the full groups and treat a shortened last group apart, with a 24-bit integer, first
 * byte highest, as the form between bytes and digits. Undecodable input ends in a SaveFormatError,
 * so a caller of the decoder gets the complete bytes or none.
 */
#include "game/save/Base64.h"

#include <array>

#include "game/save/SaveError.h"

namespace farmshop {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

// The inverse of kAlphabet, built at compile time. '=' is not in the alphabet, so it maps to
// kInvalid and misplaced padding is rejected like any stray character.
constexpr std::array<std::uint8_t, 256> kDigits = [] {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        digits[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return digits;
}();

[[noreturn]] void ThrowInvalid() {
    throw SaveFormatError("The save string is not valid Base64.");
}

void EncodeGroup(std::uint32_t group, char* out) {
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = kAlphabet[(group >> 6) & 0x3F];
    out[3] = kAlphabet[group & 0x3F];
}

// Valid digits are below 64, so one test of the combined bits checks a whole group.
std::uint32_t DecodeGroup(const char* in, int digits) {
    std::uint32_t group = 0;
    std::uint8_t combined = 0;
    for (int i = 0; i < digits; ++i) {
        std::uint8_t digit = kDigits[static_cast<std::uint8_t>(in[i])];
        combined |= digit;
        group |= std::uint32_t{digit} << (18 - 6 * i);
    }
    if (combined & 0x80) {
        ThrowInvalid();
    }
    return group;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Rounding up gives the final size at once: 4 bytes make (4 + 2) / 3 * 4 = 8 characters. The
    // '=' fill is the padding, which the tail below overwrites only where it has digits.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    const std::uint8_t* in = bytes.data();
    const std::uint8_t* fullEnd = in + bytes.size() / 3 * 3;
    for (; in != fullEnd; in += 3, out += 4) {
        EncodeGroup((std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2], out);
    }
    std::size_t rest = bytes.size() % 3;
    if (rest > 0) {
        char last[4];
        // Absent bytes count as zero bits, and in[1] is read only if it exists. The single byte
        // 0xFF gives the digits 63 and 48, hence "/w==".
        EncodeGroup((std::uint32_t{in[0]} << 16) | (rest == 2 ? std::uint32_t{in[1]} << 8 : 0),
                    last);
        out[0] = last[0];
        out[1] = last[1];
        if (rest == 2) {
            out[2] = last[2];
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
        // A nonempty text has at least four characters after the length test, so the
        // second-to-last one exists.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
    std::uint8_t* out = bytes.data();
    const char* in = text.data();
    const char* fullEnd = in + (padding == 0 ? text.size() : text.size() - 4);
    for (; in != fullEnd; in += 4, out += 3) {
        std::uint32_t group = DecodeGroup(in, 4);
        out[0] = static_cast<std::uint8_t>(group >> 16);
        out[1] = static_cast<std::uint8_t>(group >> 8);
        out[2] = static_cast<std::uint8_t>(group);
    }
    if (padding > 0) {
        // Only the places before the counted padding are decoded. "A===" still fails, because two
        // '=' are counted and the third is looked up as a digit.
        std::uint32_t group = DecodeGroup(in, 4 - static_cast<int>(padding));
        out[0] = static_cast<std::uint8_t>(group >> 16);
        if (padding == 1) {
            out[1] = static_cast<std::uint8_t>(group >> 8);
        }
    }
    return bytes;
}

}  // namespace farmshop
