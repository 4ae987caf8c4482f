#pragma once
// TextAnchor: one of nine points of a rectangle, used for text alignment and for where a layout
// group puts its children. AnchorPoint gives the point as fractions of the rectangle, with
// (0, 0) at the bottom-left corner and (1, 1) at the top-right.
#include <glm/glm.hpp>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline glm::vec2 AnchorPoint(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) * 0.5f;
    const int rowIndex = index / 3;
    const float row = 1.0f - static_cast<float>(rowIndex) * 0.5f;
    return {column, row};
}

}  // namespace engine
