/*
 * Checks the circle that shows a spot's progress on the overlay. The tests create a spot, let the
 * overlay make a circle for it and then change the progress. The circle hears of it through the
 * spot's ProgressChangedEvent, so fill and visibility can be checked at once, while its place on
 * screen is read after a tick.
 */
#include "game/presentation/InteractionCircle.h"

#include <gtest/gtest.h>

#include "game/world/InteractiveSpot.h"
#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

// A spot whose progress the test sets; it keeps the progress while nobody stands in it.
class ManualSpot : public InteractiveSpot {
public:
    using InteractiveSpot::UpdateProgress;

protected:
    bool ShouldResetProgressOnExit() const override { return false; }
};

class InteractionCircleTest : public ::testing::Test {
protected:
    ManualSpot& MakeSpot(std::string icon) {
        engine::GameObject& object = rig.world.CreateGameObject("Spot");
        // The first test expects these same viewport fractions back as the circle's anchors.
        object.GetTransform().SetPosition(rig.PointAtViewport(0.3f, 0.6f));
        auto& spot = object.AddComponent<ManualSpot>();
        InteractiveSpot::Settings settings;
        settings.interactionCircleIcon = std::move(icon);
        spot.Configure(std::move(settings));
        return spot;
    }

    OverlayRig rig;
};

TEST_F(InteractionCircleTest, FillsWithTheSpotsProgressAndHidesAtZero) {
    ManualSpot& spot = MakeSpot("icon_upgrade");
    InteractionCircle* circle = rig.overlays->CreateInteractionCircle(spot);
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->GetGameObject().ActiveSelf());  // a fresh spot has no progress

    spot.UpdateProgress(0.4f);
    EXPECT_TRUE(circle->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(circle->ProgressCircle()->FillAmount(), 0.4f);
    EXPECT_EQ(circle->Icon()->SpriteId(), "icon_upgrade");
    EXPECT_TRUE(circle->Icon()->GetGameObject().ActiveSelf());

    rig.world.Tick(testing::kFrame);
    const auto* rect = circle->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->AnchorMin().x, 0.3f, 1e-4f);
    EXPECT_NEAR(rect->AnchorMin().y, 0.6f, 1e-4f);

    spot.UpdateProgress(0.0f);
    EXPECT_FALSE(circle->GetGameObject().ActiveSelf());
}

TEST_F(InteractionCircleTest, ShowsOnlyTheRingForASpotWithoutIcon) {
    ManualSpot& spot = MakeSpot("");
    InteractionCircle* circle = rig.overlays->CreateInteractionCircle(spot);
    spot.UpdateProgress(0.5f);
    EXPECT_TRUE(circle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(circle->Icon()->GetGameObject().ActiveSelf());
}

// The test never sets the progress to zero itself; hiding the spot has to do that and so reach the
// circle.
TEST_F(InteractionCircleTest, HidesWhenItsSpotIsHidden) {
    ManualSpot& spot = MakeSpot("icon_hire");
    InteractionCircle* circle = rig.overlays->CreateInteractionCircle(spot);
    spot.UpdateProgress(0.7f);
    // Only the address is handed over as the blocker; the value is not used.
    const int blocker = 0;
    spot.RegisterVisibilityBlocker(&blocker);  // deactivates the spot, which drops its progress
    EXPECT_FALSE(circle->GetGameObject().ActiveSelf());
}

TEST_F(InteractionCircleTest, StopsListeningWhenDestroyed) {
    ManualSpot& spot = MakeSpot("");
    InteractionCircle* circle = rig.overlays->CreateInteractionCircle(spot);
    // Shows that the circle did subscribe, without which the count of 0 below would prove nothing.
    EXPECT_EQ(spot.ProgressChangedEvent.SubscriberCount(), 1u);
    rig.world.Destroy(circle->GetGameObject());
    // Gives the destruction a frame to complete before the subscribers are counted.
    rig.world.Tick(testing::kFrame);
    EXPECT_EQ(spot.ProgressChangedEvent.SubscriberCount(), 0u);
    spot.UpdateProgress(0.5f);  // would reach the freed circle
}

}  // namespace
}  // namespace farmshop
