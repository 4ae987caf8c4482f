#pragma once
// World-space collision shapes and the geometric tests the physics module runs on them.
//
// Every collider reduces to one of two shapes: an oriented box, or a capsule given by its core
// segment and radius (a sphere is a capsule whose segment is a single point). Colliders build
// them from their transforms (Collider::ComputeWorldShape); the module compares them.
//
//   WorldShape zone = WorldShape::Box(center, rotation, halfExtents);
//   SegmentContact c = ClosestApproach(zone, capsuleA, capsuleB);
//   bool touching = c.gap <= capsuleRadius;
//
// Traps: `gap` is measured from the bare segment, so compare it with the moving capsule's
// radius. Inside a box the gap is negative (minus the depth along the shallowest axis); inside
// a capsule it is the centre distance minus the radius. Rays that start inside a shape do not
// hit it.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Aabb Merged(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

struct WorldShape {
    enum class Kind { Box, Capsule };

    static WorldShape Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents);
    static WorldShape Capsule(glm::vec3 a, glm::vec3 b, float radius);

    Kind kind = Kind::Capsule;
    glm::vec3 center{0.0f};       // box
    glm::mat3 axes{1.0f};         // box: world directions of its local x, y and z (orthonormal)
    glm::vec3 halfExtents{0.0f};  // box
    glm::vec3 a{0.0f};            // capsule segment ends (equal for a sphere)
    glm::vec3 b{0.0f};
    float radius = 0.0f;  // capsule
    Aabb bounds;
};

// How close the segment [a, b] comes to the surface of `shape`.
struct SegmentContact {
    float gap = 0.0f;           // distance to the surface; zero or negative when inside
    glm::vec3 normal{0, 1, 0};  // unit direction that moves the segment away from the shape
};
SegmentContact ClosestApproach(const WorldShape& shape, glm::vec3 a, glm::vec3 b);

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
// `direction` must be unit length. Only hits within maxDistance count.
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance);

}  // namespace engine
