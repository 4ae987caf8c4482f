#include "engine/render/Frustum.h"

namespace engine {

// Gribb and Hartmann: each plane is the last row of the matrix plus or minus one other row.
Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[static_cast<std::size_t>(axis) * 2] = rows[3] + rows[axis];
        _planes[static_cast<std::size_t>(axis) * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : _planes) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool Frustum::IntersectsSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : _planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
