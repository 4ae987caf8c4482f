#include "engine/navigation/NavGeometry.h"

namespace engine {

void NavTriangleMesh::AddRectangle(glm::vec2 min, glm::vec2 max, float y) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(),
                    {{min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}});
    // Wound so the normal points up: the other winding reads as a ceiling and is not walkable.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace engine
