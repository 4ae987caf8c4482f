#pragma once
// The plain geometry a navigation mesh is baked from: walkable floors and the obstacles that
// carve them, in world units with y up.
//
//   NavGeometry geometry;
//   geometry.floor.AddRectangle({-50, -50}, {50, 50}, 0.0f);
//   geometry.obstacleBoxes.push_back({.center = {0, 0.5f, 0}, .halfExtents = {2, 0.5f, 1}});
//
// Floor triangles steeper than the settings' slope limit are not walkable. Obstacle boxes turn
// yaw-only (about y) and cut out every floor whose standing space they touch, so a box hanging
// lower than an agent's height above a floor blocks it too. Obstacle triangles are solid
// surfaces (walls, props): the floor beside them is cut back by the agent radius. Trap: a hollow
// closed obstacle mesh taller than an agent leaves a walkable pocket inside it; use a box.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Triangle soup: every three indices name one triangle's corners.
struct NavTriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    // Appends a flat rectangle at height y spanning min..max on the x/z plane, facing up.
    void AddRectangle(glm::vec2 min, glm::vec2 max, float y);
};

struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawRadians = 0.0f;
};

struct NavGeometry {
    NavTriangleMesh floor;
    NavTriangleMesh obstacleMesh;
    std::vector<NavBox> obstacleBoxes;
};

}  // namespace engine
