#pragma once
// Colours written as hexadecimal digits, "RRGGBB" or "RRGGBBAA" (no '#'), any letter case, as
// designer data and rich-text tags write them.
//
//   std::optional<glm::vec4> colour = engine::ParseHexColour("0079FF");   // alpha 1
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

// None when the text is not six or eight hexadecimal digits.
std::optional<glm::vec4> ParseHexColour(std::string_view hex);

}  // namespace engine
