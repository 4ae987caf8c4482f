#pragma once
// ProceduralMesh: the low-poly shapes the renderer draws, generated in code.
//
//   const MeshData& box = ProceduralMesh(MeshKind::Box);   // built once, shared, never freed
//
// Every shape is centred on its origin and fits the unit cube (-0.5..0.5 on each axis), so a
// MeshRenderer's scale is the size in metres. The one exception is the capsule: 1 wide and 2 tall
// (hemispheres of radius 0.5 on a 1 m tall band), so a (0.5, 0.5, 0.5) scale gives a 1 m body
// with round ends. Plane and disc lie flat at y = 0 facing +Y and have no back side.
//
// Faces are flat-shaded: each polygon has its own vertices carrying the polygon's normal, which
// gives the faceted look. Triangles wind so that cross(b - a, c - a) points out of the surface;
// the view's Z mirror turns that into clockwise on screen (see GlRenderDevice).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class MeshKind : std::uint8_t {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Plane,
    Cone,
    RoundedBox,
    Disc,
    Count
};
inline constexpr std::size_t kMeshKindCount = static_cast<std::size_t>(MeshKind::Count);

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangle list
    glm::vec3 halfExtents{0.0f};         // of the axis-aligned box around the origin
    float boundingRadius = 0.0f;         // of the sphere around the origin

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Generates the shape anew.
MeshData BuildMesh(MeshKind kind);
// The shape generated once for the whole process.
const MeshData& ProceduralMesh(MeshKind kind);

}  // namespace engine
