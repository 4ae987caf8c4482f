/*
 * Checks a spline that is measured once in even parameter steps and then walked by distance.
 * TotalLength() and GetT() are tested on their own first, then the forward and backward routines
 * that move a body along it. The walks run as routines of a Walker, take their first step when
 * started and one more with each tick, so n ticks make n + 1 steps.
 */
#include "game/world/BakedSpline.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Owns the walks, as a customer does.
class Walker : public engine::Component {};

class BakedSplineTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    engine::Transform& Body() { return walker.GetTransform(); }

    engine::World world;
    Walker& walker = world.CreateGameObject("Walker").AddComponent<Walker>();
    // 10 units along +x.
    BakedSpline street{engine::Spline::Polyline({{0, 0, 0}, {10, 0, 0}}), 20};
};

TEST_F(BakedSplineTest, MeasuresTheSegmentsBetweenEvenSamples) {
    // Around the corner the chord of the middle segment cuts it short: 8/3 + 1.886 + 8/3.
    BakedSpline corner(engine::Spline::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}), 3);
    // Both legs are 4 long, so the samples at 0, 1/3, 2/3 and 1 lie at (0, 0), (2.667, 0), (4,
    // 1.333) and (4, 4) in x and z. The middle chord spans 1.333 on both axes, which gives 1.886.
    const float third = 8.0f / 3.0f;
    const float middle = glm::length(glm::vec2(4.0f - third, 4.0f / 3.0f));
    EXPECT_NEAR(corner.TotalLength(), 2.0f * third + middle, 1e-3f);
    EXPECT_NEAR(street.TotalLength(), 10.0f, 1e-4f);
}

TEST_F(BakedSplineTest, MapsDistancesOntoTheSplineParameter) {
    BakedSpline corner(engine::Spline::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}), 3);
    const float third = 8.0f / 3.0f;
    const float middle = glm::length(glm::vec2(4.0f - third, 4.0f / 3.0f));
    struct Case {
        float distance;
        float t;
    };
    // The result is the segment's index plus the share covered inside it, divided by the 3
    // segments. Distance 1 covers 0.375 of the first segment and gives 0.125. Distances before the
    // start or past the end are held at 0 and 1.
    const std::vector<Case> cases = {
        {-1.0f, 0.0f},
        {0.0f, 0.0f},
        {1.0f, (1.0f / third) / 3.0f},
        {third + middle / 2.0f, 1.5f / 3.0f},
        {third + middle + 1.0f, (2.0f + 1.0f / third) / 3.0f},
        {100.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(corner.GetT(c.distance), c.t, 1e-3f) << "distance " << c.distance;
    }
}

TEST_F(BakedSplineTest, ForwardWalkMovesAtTheGivenSpeedAndFacesAlongThePath) {
    // A tick beforehand gives the routine's immediate first step a frame time to move by. Without
    // it the step counts below would be one short.
    world.Tick(kFrame);
    walker.StartRoutine(street.FollowSplineRoutine(
        Body(), [] { return 2.0f; }, 0.0f, 10.0f));
    // The first step runs at once, then one per frame.
    Frames(59);
    EXPECT_NEAR(Body().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Body().Forward().x, 1.0f, 1e-4f);
}

TEST_F(BakedSplineTest, ForwardWalkStopsExactlyOnTheTarget) {
    world.Tick(kFrame);
    engine::RoutineHandle walk = walker.StartRoutine(street.FollowSplineRoutine(
        Body(), [] { return 60.0f; }, 0.0f, 4.5f));
    // At 60 units per second each step covers one unit. The start and 4 ticks make 5 steps, and
    // the last is cut from 5 to the target 4.5.
    Frames(4);
    EXPECT_FLOAT_EQ(Body().Position().x, 4.5f);
    EXPECT_TRUE(walker.IsRunning(walk));  // the step that finds the target ends it
    Frames(1);
    EXPECT_FALSE(walker.IsRunning(walk));
}

TEST_F(BakedSplineTest, BackwardWalkFacesAgainstThePathUnlessFlipped) {
    world.Tick(kFrame);
    walker.StartRoutine(street.FollowSplineBackwardsRoutine(
        Body(), [] { return 3.0f; }, 10.0f, 0.0f, false));
    Frames(59);
    EXPECT_NEAR(Body().Position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(Body().Forward().x, -1.0f, 1e-4f);

    // The first walk still has distance to go and would pull the same body along, so it is stopped
    // before the flipped one starts.
    walker.StopAllRoutines();
    walker.StartRoutine(street.FollowSplineBackwardsRoutine(
        Body(), [] { return 3.0f; }, 7.0f, 0.0f, true));
    // No tick in between: the first step inside StartRoutine already turns the body.
    EXPECT_NEAR(Body().Forward().x, 1.0f, 1e-4f);
}

TEST_F(BakedSplineTest, BackwardWalkToANegativeTargetWaitsAtTheStart) {
    world.Tick(kFrame);
    engine::RoutineHandle walk = walker.StartRoutine(street.FollowSplineBackwardsRoutine(
        Body(), [] { return 1.0f; }, 1.0f, -1.0f, false));
    // The walk covers 2 units at 1 per second, about 120 steps. The body is held at 0 after the
    // first half, but the distance keeps running down to -1, so the routine ends only during the
    // 31 further frames.
    Frames(90);  // 1.5 s: past the start, half a unit still to run down
    EXPECT_FLOAT_EQ(Body().Position().x, 0.0f);
    EXPECT_TRUE(walker.IsRunning(walk));
    Frames(31);
    EXPECT_FALSE(walker.IsRunning(walk));
}

TEST_F(BakedSplineTest, SpeedIsAskedEveryStep) {
    world.Tick(kFrame);
    float speed = 6.0f;
    walker.StartRoutine(street.FollowSplineRoutine(
        Body(), [&] { return speed; }, 0.0f, 10.0f));
    Frames(29);  // 30 steps at 6 units per second
    // The lambda reads this variable by reference, so the running walk sees the change. The 30
    // steps before it covered 30 * 6 / 60 = 3 units, and speed 0 must add nothing.
    speed = 0.0f;
    Frames(30);
    EXPECT_NEAR(Body().Position().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace farmshop
