/*
 * Samples the flying cash effect at three moments of its life: on the player, at the canvas origin
 * and after it has gone.
 */
#include "game/presentation/FlyingCashEffect.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

TEST(FlyingCashEffect, PopsOnThePlayerFliesToTheCanvasOriginAndGoes) {
    OverlayRig rig(true);
    rig.player->GetTransform().SetPosition(rig.PointAtViewport(0.6f, 0.5f));
    FlyingCashEffect* effect = rig.overlays->CreateFlyingCashEffect();
    ASSERT_NE(effect, nullptr);
    engine::Ref<FlyingCashEffect> alive = effect;
    const auto* rect = effect->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 0.0f);

    // Still inside the 0.2 s pop, so the effect has not yet left the player.
    rig.Seconds(0.1f);
    const glm::vec2 onPlayer = rect->ScreenPosition();
    const glm::vec3 player = rig.camera->WorldToScreenPoint(rig.player->GetTransform().Position());
    EXPECT_NEAR(onPlayer.x, player.x, 0.01f);
    EXPECT_NEAR(onPlayer.y, player.y, 0.01f);

    // This makes 1.4 s in total, past the 1.2 s at which the flight ends.
    rig.Seconds(1.3f);  // popped (0.2 s) and flown (1 s); now shrinking where it landed
    EXPECT_NEAR(rect->ScreenPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(rect->ScreenPosition().y, 0.0f, 0.01f);

    rig.Seconds(1.0f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace farmshop
