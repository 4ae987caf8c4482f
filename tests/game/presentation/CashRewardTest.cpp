/*
 * Follows one cash reward from creation until it removes itself, recording its largest scale, its
 * highest point and its lifetime.
 */
#include "game/presentation/CashReward.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

TEST(CashReward, ShowsTheAmountPopsRisesAndShrinksAwayInAboutOnePointSixSeconds) {
    OverlayRig rig;
    engine::Transform& pile = rig.world.CreateGameObject("CashPile").GetTransform();
    pile.SetPosition(rig.PointAtViewport(0.5f, 0.4f));
    CashReward* reward = rig.overlays->CreateCashReward(250, pile);
    ASSERT_NE(reward, nullptr);
    // The Ref turns false once the reward is destroyed, which the raw pointer cannot show; it ends
    // the loop below.
    engine::Ref<CashReward> alive = reward;
    EXPECT_EQ(reward->Text()->Text(), "+250");
    engine::RectTransform& mover = *reward->AnimationMoveParent();
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalScale().x, 0.0f);

    float largestScale = 0.0f;
    float highest = 0.0f;
    float seconds = 0.0f;
    while (alive && seconds < 3.0f) {
        // Sampled before the tick, because the tick may destroy the reward and mover with it. The
        // 3 s limit on the loop catches a reward that never goes away.
        largestScale = std::max(largestScale, mover.GetTransform().LocalScale().x);
        highest = std::max(highest, mover.AnchoredPosition().y);
        rig.world.Tick(testing::kFrame);
        seconds += testing::kFrame;
    }
    EXPECT_GE(largestScale, CashReward::PopScale);  // the back-out ease overshoots on the way
    EXPECT_NEAR(highest, CashReward::RiseDistance, 1e-3f);
    EXPECT_NEAR(seconds, 1.6f, 0.1f);
    EXPECT_EQ(rig.canvas->GetTransform().ChildCount(), 1u);  // only the XP bar is left
}

}  // namespace
}  // namespace farmshop
