/*
 * Makes, reads and writes 16-byte identifiers as hyphenated hex text. Parse and ToString share one
 * table of hyphen positions, so text written by one is accepted by the other and gives the same
 * bytes.
 */
#include "game/world/Guid.h"

#include <random>

namespace farmshop {
namespace {

constexpr std::array<std::size_t, 4> kHyphenPositions = {8, 13, 18, 23};
constexpr std::size_t kTextLength = 36;

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // No hex digit is negative, so callers test for a value below zero.
    return -1;
}

bool IsHyphenPosition(std::size_t position) {
    for (std::size_t hyphen : kHyphenPositions) {
        if (hyphen == position) {
            return true;
        }
    }
    return false;
}

}  // namespace

Guid Guid::NewGuid() {
    std::random_device entropy;
    Guid id;
    for (std::size_t i = 0; i < id.bytes.size(); i += 4) {
        const std::uint32_t word = entropy();
        for (std::size_t b = 0; b < 4; ++b) {
            id.bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
    // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and the
    // byte below always lands between 0x80 and 0xBF.
    id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);  // version 4
    id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return id;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != kTextLength) {
        return std::nullopt;
    }
    Guid id;
    std::size_t digit = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (IsHyphenPosition(position)) {
            if (text[position] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int value = HexValue(text[position]);
        if (value < 0) {
            return std::nullopt;
        }
        std::uint8_t& byte = id.bytes[digit / 2];
        // The first digit of a pair sets the high half and the second is merged into the low half:
        // '3' then 'f' gives 0x30, then 0x3F.
        byte = static_cast<std::uint8_t>(digit % 2 == 0 ? value << 4 : byte | value);
        ++digit;
    }
    return id;
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kTextLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The length so far is the position of the next character. Hyphens fall between whole
        // bytes, so one test per byte is enough: the first comes at length 8, after four bytes.
        if (IsHyphenPosition(text.size())) {
            text.push_back('-');
        }
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace farmshop
