#pragma once
// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks): the outer
// layer of the save string.
//
//   std::string text = Base64Encode(bytes);
//   std::vector<std::uint8_t> back = Base64Decode(text);   // throws SaveFormatError
//
// Decoding is strict about the alphabet, the length (a multiple of four) and padding (only at the
// end, at most two); it does not skip whitespace. Unused bits of the last group are ignored.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farmshop {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace farmshop
