/*
 * Bakes small floors into a navigation mesh and checks the corner lists FindPath returns, without
 * adding an agent. One scene has a wall to bend around, the other has two floors with no link
 * between them. An empty list stands for every kind of failure, so each failing query is paired
 * with a scene or goal that does give a path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationService.h"

namespace engine {
namespace {

const glm::vec3 kStart{-6.0f, 0.0f, 0.0f};
const glm::vec3 kGoal{6.0f, 0.0f, 0.0f};

// A 20 x 20 floor with a wall straight across the line from start to goal.
NavGeometry WalledFloor() {
    NavGeometry geometry;
    geometry.floor.AddRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
    geometry.obstacleBoxes.push_back(
        {.center = {0.0f, 0.5f, 0.0f}, .halfExtents = {1.0f, 0.5f, 4.0f}});
    return geometry;
}

float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST(NavigationPath, LeadsAroundAnObstacleFromStartToGoal) {
    NavigationService navigation;
    ASSERT_TRUE(navigation.Build(WalledFloor()));
    const std::vector<glm::vec3> corners = navigation.FindPath(kStart, kGoal);
    // Must stop the test on failure, since front() and back() on an empty vector are undefined.
    ASSERT_GE(corners.size(), 3u) << "a wall in the way needs corners around it";
    EXPECT_LT(Horizontal(corners.front(), kStart), 0.2f);
    EXPECT_LT(Horizontal(corners.back(), kGoal), 0.2f);
    // Skips both end points, which lie near z = 0; a corner beside the wall must have |z| of at
    // least 4.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        EXPECT_GE(std::abs(corners[i].z), 4.0f) << "corner " << i << " cuts through the wall";
    }
}

TEST(NavigationPath, IsEmptyWithoutAMeshOrOffTheMesh) {
    NavigationService navigation;
    EXPECT_TRUE(navigation.FindPath(kStart, kGoal).empty()) << "no mesh built yet";
    ASSERT_TRUE(navigation.Build(WalledFloor()));
    EXPECT_TRUE(navigation.FindPath(kStart, {40.0f, 0.0f, 0.0f}).empty());
    EXPECT_TRUE(navigation.FindPath({40.0f, 0.0f, 0.0f}, kGoal).empty());
}

TEST(NavigationPath, IsEmptyWhenOnlyAPartialPathLeadsThere) {
    NavGeometry geometry;
    // Leaves a gap from x = -1 to x = 1, with start and goal on opposite sides.
    geometry.floor.AddRectangle({-10.0f, -2.0f}, {-1.0f, 2.0f}, 0.0f);
    geometry.floor.AddRectangle({1.0f, -2.0f}, {10.0f, 2.0f}, 0.0f);  // an island
    NavigationService navigation;
    ASSERT_TRUE(navigation.Build(geometry));
    EXPECT_TRUE(navigation.FindPath(kStart, kGoal).empty());
    EXPECT_FALSE(navigation.FindPath(kStart, {-3.0f, 0.0f, 1.0f}).empty());
}

}  // namespace
}  // namespace engine
