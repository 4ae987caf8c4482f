/*
 * Bakes navigation meshes straight from geometry and settings, without a world or a service. Two
 * tests show that sound input gives a mesh, the second with a large floor full of obstacles. The
 * parameterised test starts from a valid floor, lets each case spoil one thing, and expects no
 * mesh plus an error that names the problem.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One rectangle makes 4 vertices and two triangles, so 6 indices. The spoiling functions below
// rely on those numbers.
NavGeometry Floor(float size) {
    NavGeometry geometry;
    geometry.floor.AddRectangle({0.0f, 0.0f}, {size, size}, 0.0f);
    return geometry;
}

TEST(NavMeshBuilder, BakesAFlatFloor) {
    const std::optional<NavMeshData> data = BuildNavMeshData(Floor(20.0f), {});

    ASSERT_TRUE(data.has_value());
    EXPECT_GT(data->polygonCount, 0);
    EXPECT_FALSE(data->bytes.empty());
}

TEST(NavMeshBuilder, BakesTheLargestMapAtDefaultSettings) {
    NavGeometry geometry = Floor(200.0f);
    for (int i = 0; i < 40; ++i) {
        // The boxes stand from x = 10 to 10 + 4.5 * 39 = 185.5. Each is 2 wide, which leaves gaps
        // of 2.5 between neighbours, and their half depth cycles from 1 to 5.
        const float x = 10.0f + 4.5f * static_cast<float>(i);
        geometry.obstacleBoxes.push_back(
            {.center = {x, 0.5f, 100.0f}, .halfExtents = {1.0f, 0.5f, 1.0f + (i % 5)}});
    }

    EXPECT_TRUE(BuildNavMeshData(geometry, {}).has_value());
}

// A case changes valid input in place, so whatever it leaves alone stays acceptable and only the
// intended check can fail.
struct BadInput {
    std::string name;
    std::function<void(NavGeometry&, NavSettings&)> spoil;
    std::string error;  // a part of the logged error
};

class NavMeshBuilderRejects : public testing::TestWithParam<BadInput> {};

TEST_P(NavMeshBuilderRejects, BadInputWithAClearError) {
    NavGeometry geometry = Floor(20.0f);
    NavSettings settings;
    GetParam().spoil(geometry, settings);
    LogCapture log;

    EXPECT_FALSE(BuildNavMeshData(geometry, settings).has_value());

    // Has to be fatal, because taking the last line of an empty log is undefined behaviour. The
    // last line is used since other messages may come before the error.
    ASSERT_FALSE(log.Lines().empty());
    const LogLine& line = log.Lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(GetParam().error), std::string::npos) << line.text;
}

// The name of each case becomes part of the test name, so it must be unique and contain only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    NavMeshBuilder, NavMeshBuilderRejects,
    testing::Values(BadInput{"PartialTriangle",
                             [](NavGeometry& g, NavSettings&) { g.floor.indices.pop_back(); },
                             "not a whole number of triangles"},
                    BadInput{"IndexPastVertices",
                             [](NavGeometry& g, NavSettings&) { g.floor.indices[4] = 99; },
                             "names vertex 99 but there are only 4"},
                    BadInput{"NotANumberVertex",
                             [](NavGeometry& g, NavSettings&) {
                                 // No index refers to this vertex. It must be rejected all the
                                 // same, so the check covers all vertices and not just those used
                                 // by triangles.
                                 g.obstacleMesh.vertices.push_back(
                                     {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
                             },
                             "obstacle mesh has a vertex that is not a finite number"},
                    BadInput{"NegativeBox",
                             [](NavGeometry& g, NavSettings&) {
                                 g.obstacleBoxes.push_back({.halfExtents = {-1.0f, 1.0f, 1.0f}});
                             },
                             "obstacle box 0"},
                    BadInput{"NoFloor", [](NavGeometry& g, NavSettings&) { g.floor = {}; },
                             "floor mesh has no triangles"},
                    BadInput{"ZeroCellSize",
                             [](NavGeometry&, NavSettings& s) { s.cellSize = 0.0f; },
                             "settings out of range"},
                    BadInput{"NoAgentPlaces", [](NavGeometry&, NavSettings& s) { s.maxAgents = 0; },
                             "maxAgents"},
                    BadInput{"FloorTooLarge",
                             [](NavGeometry& g, NavSettings&) {
                                 // Added to the existing floor, this stretches the total extent to
                                 // 1000 units at the default cell size.
                                 g.floor.AddRectangle({0.0f, 0.0f}, {1000.0f, 10.0f}, 0.0f);
                             },
                             "raise cellSize"},
                    BadInput{"FloorNarrowerThanAnAgent",
                             [](NavGeometry& g, NavSettings&) {
                                 // The old floor has to go first, or its 20 by 20 area would still
                                 // be walkable beside the narrow strip.
                                 g.floor = {};
                                 g.floor.AddRectangle({0.0f, 0.0f}, {0.5f, 20.0f}, 0.0f);
                             },
                             "nothing is walkable"},
                    BadInput{"FloorFacingDown",
                             [](NavGeometry& g, NavSettings&) {
                                 // Swapping two corners of each triangle reverses its winding,
                                 // which turns its face downwards.
                                 std::swap(g.floor.indices[1], g.floor.indices[2]);
                                 std::swap(g.floor.indices[4], g.floor.indices[5]);
                             },
                             "nothing is walkable"},
                    BadInput{"FloorUnderAnObstacle",
                             [](NavGeometry& g, NavSettings&) {
                                 // The box spans -1 to 21 on both axes and so covers the whole
                                 // floor, which runs from 0 to 20, with a margin of 1.
                                 g.obstacleBoxes.push_back({.center = {10.0f, 1.0f, 10.0f},
                                                            .halfExtents = {11.0f, 1.0f, 11.0f}});
                             },
                             "nothing is walkable"}),
    [](const testing::TestParamInfo<BadInput>& p) { return p.param.name; });

}  // namespace
}  // namespace engine
