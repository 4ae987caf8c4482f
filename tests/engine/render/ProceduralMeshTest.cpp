/*
 * Runs the same geometric checks over the built-in meshes, with kMeshes as the table of kinds and
 * expected sizes. The ProceduralMeshShape tests run for each row, while the hole check runs for
 * the closed solids alone. A last test compares the table with the list of mesh kinds, so a kind
 * cannot go untested unnoticed.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MeshCase {
    MeshKind kind;
    const char* name;
    glm::vec3 halfExtents;
    bool closed;  // a solid without holes; otherwise a single-sided sheet facing +Y
};

// GoogleTest finds this overload by argument lookup and prints the mesh name in failures instead
// of the raw bytes of the struct.
void PrintTo(const MeshCase& mesh, std::ostream* out) {
    *out << mesh.name;
}

const MeshCase kMeshes[] = {
    {MeshKind::Box, "Box", {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Cylinder, "Cylinder", {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
    {MeshKind::Cone, "Cone", {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::RoundedBox, "RoundedBox", {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Plane, "Plane", {0.5f, 0.0f, 0.5f}, false},
    {MeshKind::Disc, "Disc", {0.5f, 0.0f, 0.5f}, false},
};

class ProceduralMeshShape : public testing::TestWithParam<MeshCase> {
protected:
    const MeshData& Mesh() const { return ProceduralMesh(GetParam().kind); }
    glm::vec3 Corner(std::size_t triangle, std::size_t corner) const {
        // Three consecutive indices make a triangle, so corner 1 of triangle 2 is read through
        // index 7.
        return Mesh().vertices[Mesh().indices[triangle * 3 + corner]].position;
    }
    glm::vec3 CornerNormal(std::size_t triangle, std::size_t corner) const {
        return Mesh().vertices[Mesh().indices[triangle * 3 + corner]].normal;
    }
};

TEST_P(ProceduralMeshShape, IndexesWholeTrianglesOfItsOwnVertices) {
    ASSERT_FALSE(Mesh().indices.empty());
    EXPECT_EQ(Mesh().indices.size() % 3, 0u);
    for (std::uint16_t index : Mesh().indices) {
        // Stops at the first bad index, since the other tests use these indices to read vertices
        // without a bounds check.
        ASSERT_LT(index, Mesh().vertices.size());
    }
}

TEST_P(ProceduralMeshShape, WindsEveryTriangleAroundItsUnitNormal) {
    for (std::size_t t = 0; t < Mesh().TriangleCount(); ++t) {
        const glm::vec3 cross =
            glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0));
        // The length of the cross product is twice the triangle's area. A triangle without area
        // must stop the test here, because normalizing a zero vector gives no usable direction.
        ASSERT_GT(glm::length(cross), 1e-6f) << "triangle " << t << " has no area";
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const glm::vec3 normal = CornerNormal(t, corner);
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
            // A dot product above 0.999 allows less than 3 degrees between the face and each
            // corner's normal, so normals smoothed across neighbouring faces would fail.
            EXPECT_GT(glm::dot(glm::normalize(cross), normal), 0.999f)
                << "triangle " << t << " winds against its normal";
        }
    }
}

TEST_P(ProceduralMeshShape, FacesOutward) {
    for (std::size_t t = 0; t < Mesh().TriangleCount(); ++t) {
        const glm::vec3 centre = (Corner(t, 0) + Corner(t, 1) + Corner(t, 2)) / 3.0f;
        const glm::vec3 normal = CornerNormal(t, 0);
        if (GetParam().closed) {
            // The solids surround the origin, so an outward normal points the same way as the
            // vector from the origin to the face. A sheet lies in the plane y = 0, where that
            // product is 0, so its normal is compared with +Y instead.
            EXPECT_GT(glm::dot(normal, centre), 0.0f) << "triangle " << t << " faces inward";
        } else {
            EXPECT_GT(normal.y, 0.999f) << "triangle " << t;
        }
    }
}

TEST_P(ProceduralMeshShape, FillsItsDocumentedBox) {
    const glm::vec3 expected = GetParam().halfExtents;
    EXPECT_NEAR(Mesh().halfExtents.x, expected.x, 1e-5f);
    EXPECT_NEAR(Mesh().halfExtents.y, expected.y, 1e-5f);
    EXPECT_NEAR(Mesh().halfExtents.z, expected.z, 1e-5f);
    for (const MeshVertex& vertex : Mesh().vertices) {
        // The small allowance absorbs rounding for vertices that lie exactly on the bounding
        // sphere.
        EXPECT_LE(glm::length(vertex.position), Mesh().boundingRadius + 1e-6f);
    }
}

TEST_P(ProceduralMeshShape, StaysLowPoly) {
    EXPECT_LE(Mesh().TriangleCount(), 400u);
}

std::string CaseName(const testing::TestParamInfo<MeshCase>& param) {
    // GoogleTest accepts only letters, digits and underscores here and needs each name to be
    // unique, which limits the names in kMeshes.
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ProceduralMeshShape, testing::ValuesIn(kMeshes), CaseName);

using ProceduralSolid = ProceduralMeshShape;

// Every edge of a closed solid is walked once in each direction by the two faces that share it;
// a hole or a crack leaves an edge with no partner.
TEST_P(ProceduralSolid, HasNoHoles) {
    using Point = std::tuple<long, long, long>;
    const auto key = [](glm::vec3 p) {
        // Rounds to steps of 0.0001, so 0.5 becomes 5000. Vertices that share a position but
        // differ in normal then count as one point, and tiny rounding differences do not look like
        // cracks.
        return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t < Mesh().TriangleCount(); ++t) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            // The remainder closes the loop: corner 2 is joined to corner 0.
            ++edges[{key(Corner(t, corner)), key(Corner(t, (corner + 1) % 3))}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << "an edge has no neighbouring face";
        EXPECT_EQ(reverse->second, count);
    }
}

// Leaves out the sheets, whose outer edges belong to one triangle and so have no partner.
std::vector<MeshCase> Solids() {
    std::vector<MeshCase> solids;
    std::copy_if(std::begin(kMeshes), std::end(kMeshes), std::back_inserter(solids),
                 [](const MeshCase& mesh) { return mesh.closed; });
    return solids;
}

INSTANTIATE_TEST_SUITE_P(Solids, ProceduralSolid, testing::ValuesIn(Solids()), CaseName);

TEST(ProceduralMesh, CoversEveryKind) {
    // A new mesh kind fails here until it has a row in kMeshes.
    for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
        bool listed = false;
        for (const MeshCase& mesh : kMeshes) {
            listed = listed || static_cast<std::size_t>(mesh.kind) == kind;
        }
        EXPECT_TRUE(listed) << "mesh kind " << kind << " has no test case";
    }
}

}  // namespace
}  // namespace engine
