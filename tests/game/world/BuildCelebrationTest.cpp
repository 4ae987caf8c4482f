/*
 * Plays the celebration of a finished build and checks it at its deepest squash and again at rest.
 * The pop scales the built object itself, while the squash changes the offsets and scales of its
 * mesh parts and leaves the object and its collider alone. The rest values set in the fixture are
 * what the parts must come back to. A second test looks at the confetti's place and the sound.
 */
#include "game/world/BuildCelebration.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Confetti.h"
#include "tests/game/world/SiphonTestSession.h"

namespace farmshop {
namespace {

// A built look of two parts, at twice the size, on an object whose collider the player bumps
// into, beside the site that celebrates it.
class BuildCelebrationTest : public ::testing::Test, public testing::SiphonTestSession {
protected:
    BuildCelebrationTest() {
        // Placed away from the site, which stays where it was created, so the burst test can tell
        // whether the confetti follows the look or the site.
        built.GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
        built.GetTransform().SetLocalScale(glm::vec3(2.0f));
        built.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
        top.SetOffset({0.0f, 1.0f, 0.0f}).SetScale({1.0f, 0.1f, 1.0f});
        leg.SetOffset({0.4f, 0.5f, 0.0f}).SetScale({0.1f, 1.0f, 0.1f});
        Frames(1);
    }

    engine::GameObject& site = world.CreateGameObject("Site");
    engine::GameObject& built = world.CreateGameObject("Built", &site.GetTransform());
    engine::MeshRenderer& top = built.AddComponent<engine::MeshRenderer>(engine::MeshKind::Box);
    engine::MeshRenderer& leg = built.AddComponent<engine::MeshRenderer>(engine::MeshKind::Box);
};

TEST_F(BuildCelebrationTest, PopsToItsOwnScaleThenSquashesItsPartsAndSpringsBackToRest) {
    BuildCelebration::Play(site.GetTransform(), built);
    // Stops at the moment the squash is deepest, after the pop has ended and before the parts
    // spring back.
    Seconds(BuildCelebration::PopSeconds + BuildCelebration::SquashDownSeconds);

    EXPECT_FLOAT_EQ(built.GetTransform().LocalScale().x, 2.0f);
    // Wider and flatter about the object's origin, the top sinking with it.
    EXPECT_GT(top.Scale().x, 1.0f);
    EXPECT_LT(top.Scale().y, 0.1f);
    EXPECT_LT(top.Offset().y, 1.0f);
    EXPECT_GT(leg.Offset().x, 0.4f);
    // Each height is divided by its rest value, 1.0 and 0.5, and both must have shrunk by the same
    // factor. With a factor of 0.8, for instance, the heights would be 0.8 and 0.4. Unequal
    // factors would pull the parts away from each other.
    EXPECT_FLOAT_EQ(top.Offset().y / 1.0f, leg.Offset().y / 0.5f);
    EXPECT_EQ(built.GetComponent<engine::BoxCollider>()->Size(), glm::vec3(1.0f));

    // The extra tenth of a second passes the end of the spring. The comparisons are exact, since a
    // small remainder would add up over repeated celebrations.
    Seconds(BuildCelebration::SquashUpSeconds + 0.1f);
    EXPECT_EQ(top.Offset(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(top.Scale(), glm::vec3(1.0f, 0.1f, 1.0f));
    EXPECT_EQ(leg.Offset(), glm::vec3(0.4f, 0.5f, 0.0f));
    EXPECT_EQ(leg.Scale(), glm::vec3(0.1f, 1.0f, 0.1f));
}

TEST_F(BuildCelebrationTest, BurstsConfettiOverTheLookAndPlaysTheBuildSoundOnce) {
    BuildCelebration::Play(site.GetTransform(), built);

    EXPECT_EQ(Played("build"), 1);
    const Confetti* confetti = world.FindFirstObjectByType<Confetti>();
    ASSERT_NE(confetti, nullptr);
    const glm::vec3 burst = confetti->GetTransform().Position();
    EXPECT_FLOAT_EQ(burst.x, 3.0f);
    EXPECT_GT(burst.y, 0.0f);
    EXPECT_FLOAT_EQ(burst.z, 1.0f);
}

}  // namespace
}  // namespace farmshop
