#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kWeldDistance = 1e-6f;

// Collects flat-shaded convex polygons as fans of triangles with one normal per polygon.
class MeshBuilder {
public:
    // `outside` is any direction that points out of the surface at this polygon; the polygon is
    // turned to face it. Repeated corners are dropped, and so is a polygon with no area left.
    void AddPolygon(std::vector<glm::vec3> points, glm::vec3 outside) {
        RemoveRepeatedCorners(points);
        if (points.size() < 3) {
            return;
        }
        glm::vec3 normal{0.0f};
        for (std::size_t i = 0; i < points.size(); ++i) {
            normal += glm::cross(points[i], points[(i + 1) % points.size()]);
        }
        if (glm::length(normal) < kWeldDistance) {
            return;
        }
        normal = glm::normalize(normal);
        if (glm::dot(normal, outside) < 0.0f) {
            std::reverse(points.begin(), points.end());
            normal = -normal;
        }
        const auto first = static_cast<std::uint16_t>(_mesh.vertices.size());
        for (const glm::vec3& point : points) {
            _mesh.vertices.push_back({point, normal});
        }
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            _mesh.indices.push_back(first);
            _mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
            _mesh.indices.push_back(static_cast<std::uint16_t>(first + i + 1));
        }
    }

    // A polygon of a convex solid that contains the origin: its own centre points outward.
    void AddSolidFace(std::vector<glm::vec3> points) {
        glm::vec3 centre{0.0f};
        for (const glm::vec3& point : points) {
            centre += point;
        }
        AddPolygon(std::move(points), centre);
    }

    MeshData Finish() {
        for (const MeshVertex& vertex : _mesh.vertices) {
            _mesh.halfExtents = glm::max(_mesh.halfExtents, glm::abs(vertex.position));
            _mesh.boundingRadius = std::max(_mesh.boundingRadius, glm::length(vertex.position));
        }
        return std::move(_mesh);
    }

private:
    static void RemoveRepeatedCorners(std::vector<glm::vec3>& points) {
        std::vector<glm::vec3> kept;
        for (const glm::vec3& point : points) {
            if (kept.empty() || glm::distance(kept.back(), point) > kWeldDistance) {
                kept.push_back(point);
            }
        }
        while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= kWeldDistance) {
            kept.pop_back();
        }
        points = std::move(kept);
    }

    MeshData _mesh;
};

glm::vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A sphere cut along its three axis planes, its eight parts pushed apart by `offset` and the gaps
// bridged by flat faces. Offset zero is a sphere, offset only in y a capsule, radius zero a box.
// `segments` must be a multiple of 4 and `rings` even, so the cuts fall on grid lines.
void AddRoundedShape(MeshBuilder& builder, float radius, glm::vec3 offset, int segments,
                     int rings) {
    struct Column {
        float angle;
        float signX;
        float signZ;
    };
    struct Row {
        float angle;  // from the top pole
        float signY;
    };
    const int perQuadrant = segments / 4;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Each quadrant gets its own copy of the columns on its borders; the pairs of copies bound
    // the flat strips between the parts.
    std::vector<Column> columns;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const float signX = quadrant == 0 || quadrant == 3 ? 1.0f : -1.0f;
        const float signZ = quadrant < 2 ? 1.0f : -1.0f;
        for (int k = 0; k <= perQuadrant; ++k) {
            columns.push_back(
                {static_cast<float>(quadrant * perQuadrant + k) * step, signX, signZ});
        }
    }
    std::vector<Row> rows;
    const float ringStep = glm::pi<float>() / static_cast<float>(rings);
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k <= rings / 2; ++k) {
            const int ring = half * rings / 2 + k;
            rows.push_back({static_cast<float>(ring) * ringStep, half == 0 ? 1.0f : -1.0f});
        }
    }
    const auto point = [&](const Row& row, const Column& column) {
        const float ring = radius * std::sin(row.angle);
        return glm::vec3{ring * std::cos(column.angle) + column.signX * offset.x,
                         radius * std::cos(row.angle) + row.signY * offset.y,
                         ring * std::sin(column.angle) + column.signZ * offset.z};
    };
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& next = columns[(c + 1) % columns.size()];
            builder.AddSolidFace({point(rows[r], columns[c]), point(rows[r], next),
                                  point(rows[r + 1], next), point(rows[r + 1], columns[c])});
        }
    }
    // The flat top and bottom between the four quadrants' pole copies.
    for (const Row& pole : {rows.front(), rows.back()}) {
        std::vector<glm::vec3> cap;
        for (std::size_t c = 0; c < columns.size();
             c += static_cast<std::size_t>(perQuadrant) + 1) {
            cap.push_back(point(pole, columns[c]));
        }
        builder.AddSolidFace(std::move(cap));
    }
}

// A cylinder from y = -0.5 to 0.5 with the given end radii; a top radius of zero makes a cone.
void AddFrustum(MeshBuilder& builder, float bottomRadius, float topRadius, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    std::vector<glm::vec3> bottom;
    std::vector<glm::vec3> top;
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * step;
        const float nextAngle = static_cast<float>(i + 1) * step;
        bottom.push_back(OnCircle(bottomRadius, angle, -0.5f));
        top.push_back(OnCircle(topRadius, angle, 0.5f));
        builder.AddSolidFace(
            {OnCircle(bottomRadius, angle, -0.5f), OnCircle(bottomRadius, nextAngle, -0.5f),
             OnCircle(topRadius, nextAngle, 0.5f), OnCircle(topRadius, angle, 0.5f)});
    }
    builder.AddSolidFace(std::move(bottom));
    builder.AddSolidFace(std::move(top));
}

MeshData BuildPlane() {
    MeshBuilder builder;
    builder.AddPolygon(
        {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}},
        {0.0f, 1.0f, 0.0f});
    return builder.Finish();
}

MeshData BuildDisc() {
    constexpr int kSegments = 16;
    std::vector<glm::vec3> rim;
    rim.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        rim.push_back(
            OnCircle(0.5f, glm::two_pi<float>() * static_cast<float>(i) / kSegments, 0.0f));
    }
    MeshBuilder builder;
    builder.AddPolygon(std::move(rim), {0.0f, 1.0f, 0.0f});
    return builder.Finish();
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    constexpr float kCornerRadius = 0.12f;
    MeshBuilder builder;
    switch (kind) {
        case MeshKind::Box:
            AddRoundedShape(builder, 0.0f, glm::vec3(0.5f), 4, 2);
            break;
        case MeshKind::Cylinder:
            AddFrustum(builder, 0.5f, 0.5f, 12);
            break;
        case MeshKind::Sphere:
            AddRoundedShape(builder, 0.5f, glm::vec3(0.0f), 12, 8);
            break;
        case MeshKind::Capsule:
            AddRoundedShape(builder, 0.5f, {0.0f, 0.5f, 0.0f}, 12, 8);
            break;
        case MeshKind::Cone:
            AddFrustum(builder, 0.5f, 0.0f, 12);
            break;
        case MeshKind::RoundedBox:
            AddRoundedShape(builder, kCornerRadius, glm::vec3(0.5f - kCornerRadius), 8, 4);
            break;
        case MeshKind::Plane:
            return BuildPlane();
        case MeshKind::Disc:
            return BuildDisc();
        case MeshKind::Count:
            break;
    }
    return builder.Finish();
}

const MeshData& ProceduralMesh(MeshKind kind) {
    static const std::array<MeshData, kMeshKindCount> meshes = [] {
        std::array<MeshData, kMeshKindCount> built;
        for (std::size_t i = 0; i < kMeshKindCount; ++i) {
            built[i] = BuildMesh(static_cast<MeshKind>(i));
        }
        return built;
    }();
    return meshes[static_cast<std::size_t>(kind)];
}

}  // namespace engine
