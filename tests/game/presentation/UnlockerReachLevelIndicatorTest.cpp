/*
 * Follows a level badge through its life: scale 0 on creation, full size within a second, and
 * removal only some time after Destroy is called.
 */
#include "game/presentation/UnlockerReachLevelIndicator.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

TEST(UnlockerReachLevelIndicator, GrowsInWithTheLevelAndShrinksAwayWhenDestroyed) {
    OverlayRig rig;
    engine::Transform& site = rig.world.CreateGameObject("BuildSite").GetTransform();
    UnlockerReachLevelIndicator* badge = rig.overlays->CreateUnlockerReachLevelIndicator(site, 7);
    ASSERT_NE(badge, nullptr);
    // The Ref can be asked whether the badge still exists; the raw pointer cannot once it is gone.
    engine::Ref<UnlockerReachLevelIndicator> alive = badge;
    EXPECT_EQ(badge->LevelText()->Text(), "7");
    EXPECT_FLOAT_EQ(badge->ScaleContainer()->LocalScale().x, 0.0f);

    rig.Seconds(1.0f);
    EXPECT_FLOAT_EQ(badge->ScaleContainer()->LocalScale().x, 1.0f);
    EXPECT_TRUE(alive);  // stays until its owner removes it

    badge->Destroy();
    // Still there after 0.2 s and gone after 0.4 s, so the shrinking ends in between.
    rig.Seconds(0.2f);
    EXPECT_TRUE(alive);
    rig.Seconds(0.2f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace farmshop
