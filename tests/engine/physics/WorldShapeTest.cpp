/*
 * Checks the closest approach of a segment to a box or capsule given in world space, and the
 * bounds of a turned box. The gap is signed, negative when the segment cuts into the shape, and
 * the normal is a unit vector from the shape towards the segment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/WorldShape.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

struct GapCase {
    const char* name;
    glm::vec3 a;
    glm::vec3 b;
    float gap;
    glm::vec3 normal;
};

// The unit box [-1, 1]^3 at the origin.
class SegmentToBox : public testing::TestWithParam<GapCase> {};

TEST_P(SegmentToBox, MeasuresTheExactGap) {
    const WorldShape box = WorldShape::Box(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    const SegmentContact contact = ClosestApproach(box, GetParam().a, GetParam().b);
    EXPECT_NEAR(contact.gap, GetParam().gap, 1e-4f);
    EXPECT_NEAR(glm::length(contact.normal - GetParam().normal), 0.0f, 1e-4f);
}

const float kRoot2 = std::sqrt(2.0f);

// The diagonal's middle (2, 0, 2) is (1, 0, 1) from the edge, hence root 2. The end (2, 3, 0) is
// (1, 2, 0) from the edge at (1, 1, 0), hence root 5. The crossing segment at x = 0.5 needs 0.5 to
// get out through x = 1, less than through another face, so its gap is -0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentToBox,
    testing::Values(
        GapCase{"PointFacingAFace", {3, 0, 0}, {3, 0, 0}, 2.0f, {1, 0, 0}},
        GapCase{"ParallelToAFace", {2, -5, 0}, {2, 5, 0}, 1.0f, {1, 0, 0}},
        // Passes the corner edge (1, y, 1) diagonally: nearest at the segment's middle.
        GapCase{"DiagonalPastAnEdge", {3, 0, 1}, {1, 0, 3}, kRoot2, {1 / kRoot2, 0, 1 / kRoot2}},
        GapCase{"NearestAtAnEnd",
                {2, 3, 0},
                {2, 5, 0},
                std::sqrt(5.0f),
                glm::normalize(glm::vec3(1, 2, 0))},
        GapCase{
            "CrossingLeavesThroughTheNearestFace", {0.5f, -3, 0}, {0.5f, 3, 0}, -0.5f, {1, 0, 0}}),
    [](const testing::TestParamInfo<GapCase>& test) { return test.param.name; });

TEST(WorldShape, CapsuleGapIsDistanceBetweenCoresMinusRadius) {
    const WorldShape capsule = WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f);
    const SegmentContact side = ClosestApproach(capsule, {2, 1, -3}, {2, 1, 3});
    EXPECT_NEAR(side.gap, 1.5f, 1e-5f);
    EXPECT_NEAR(glm::length(side.normal - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Equal ends make the segment a point: 6 - 4 - 0.5 leaves 1.5 above the core's top.
    const SegmentContact above = ClosestApproach(capsule, {0, 6, 0}, {0, 6, 0});
    EXPECT_NEAR(above.gap, 1.5f, 1e-5f);
}

// Turning about Y carries a corner to root 2 along X and Z and leaves the height at 1.
TEST(WorldShape, TurnedBoxBoundsEncloseItsCorners) {
    const float half = 1.0f;
    const WorldShape box = WorldShape::Box(
        glm::vec3(0), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), glm::vec3(half));
    EXPECT_NEAR(box.bounds.max.x, kRoot2, 1e-5f);
    EXPECT_NEAR(box.bounds.max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(box.bounds.min.z, -kRoot2, 1e-5f);
}

}  // namespace
}  // namespace engine
