#pragma once
// Frustum: the six planes of a camera's view volume, for skipping what cannot be seen.
//
//   const Frustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
//   if (frustum.IntersectsSphere(centre, radius)) { ... draw ... }
//
// The test is conservative: a sphere near a corner of the volume may pass without being on
// screen, one that is on screen never fails.
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Frustum {
public:
    // From a view-projection matrix with OpenGL's clip space (-w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);

    bool IntersectsSphere(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes;  // xyz: inward unit normal, w: distance
};

}  // namespace engine
