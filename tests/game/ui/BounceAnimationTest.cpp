#include "game/ui/BounceAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BounceAnimationTest : public ::testing::Test {
protected:
    BounceAnimationTest() {
        world.CreateGameObject("Button Holder")
            .AddComponent<BounceAnimation>()
            .Configure({.targetButton = button.GetTransform()});
    }
    // The largest scale the button reached over `frames`.
    float PeakScale(int frames) {
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            peak = std::max(peak, button.GetTransform().LocalScale().x);
        }
        return peak;
    }

    engine::World world;
    engine::GameObject& button = world.CreateGameObject("Button");
};

TEST_F(BounceAnimationTest, SwellsAndQuiversWithFullMotion) {
    EXPECT_GT(PeakScale(90), 1.1f);
}

// Turned on while a bounce is under way, it stops the swell and the quiver and puts the button
// back at rest, and keeps it there.
TEST_F(BounceAnimationTest, ReducedMotionStopsTheBounceAndTheShake) {
    PeakScale(40);
    ASSERT_NE(button.GetTransform().LocalScale().x, 1.0f);
    world.Module<AccessibilityOptions>().SetReducedMotion(true);
    world.Tick(kFrame);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(PeakScale(180), 1.0f);
}

}  // namespace
}  // namespace farmshop
