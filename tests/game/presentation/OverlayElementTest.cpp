/*
 * Checks how an overlay element follows a world anchor on screen and when it hides its visuals.
 * The fixture uses Pin, a bare element whose anchor and visuals the tests can set; they move the
 * anchor or the camera, tick once and read the rectangle. The last test repeats the view check on
 * the real templates, each created through its usual calls.
 */
#include "game/presentation/OverlayElement.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "game/presentation/SpotPriceTag.h"
#include "tests/game/presentation/OverlayRig.h"

namespace farmshop {
namespace {

using testing::OverlayRig;

// The smallest element: a rectangle with a visuals child, pinned to a settable anchor.
class Pin : public OverlayElement {
public:
    engine::Transform* Anchor() const override { return anchor.Get(); }
    engine::GameObject* VisualContainer() const override { return visuals.Get(); }
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::GameObject> visuals;
};

// The pin has a root and a separate visuals child, because only the child is switched off. The
// root has to stay active to go on following its anchor.
class OverlayElementTest : public ::testing::Test {
protected:
    OverlayElementTest() {
        engine::RectTransform& rect =
            engine::RectTransform::CreateObject(rig.world, "Pin", rig.canvas);
        visuals = &engine::RectTransform::CreateObject(rig.world, "Visuals", &rect).GetGameObject();
        pin = &rect.GetGameObject().AddComponent<Pin>();
        pin->visuals = *visuals;
        pin->anchor = anchor;
    }

    OverlayRig rig;
    engine::Transform& anchor = rig.world.CreateGameObject("Anchor").GetTransform();
    engine::GameObject* visuals = nullptr;
    Pin* pin = nullptr;
};

TEST_F(OverlayElementTest, SitsOnTheAnchorsScreenPointAsTheCameraMoves) {
    anchor.SetPosition({1.0f, 2.0f, 10.0f});
    // The second camera position shows that the point is worked out again each frame, although the
    // anchor itself has not moved.
    for (glm::vec3 cameraPosition : {glm::vec3(0.0f), glm::vec3(-2.0f, 1.0f, 3.0f)}) {
        rig.camera->GetTransform().SetPosition(cameraPosition);
        rig.world.Tick(testing::kFrame);
        const glm::vec3 expected = rig.camera->WorldToScreenPoint(anchor.Position());
        const glm::vec2 onScreen = pin->GetComponent<engine::RectTransform>()->ScreenPosition();
        EXPECT_NEAR(onScreen.x, expected.x, 0.01f);
        EXPECT_NEAR(onScreen.y, expected.y, 0.01f);
    }
}

// The limits are -0.2 and 1.2 on both axes. So 1.1 and -0.15 are still shown, while 1.3, 1.25 and
// -0.3 are hidden.
TEST_F(OverlayElementTest, ShowsItsVisualsOnlyWithinAFifthOfTheScreenAroundTheView) {
    struct Case {
        glm::vec2 viewport;
        float depth;
        bool visible;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 10.0f, true},
        {{1.1f, 0.5f}, 10.0f, true},
        {{1.3f, 0.5f}, 10.0f, false},
        {{-0.15f, 0.5f}, 10.0f, true},
        {{0.5f, 1.25f}, 10.0f, false},
        {{0.5f, -0.3f}, 10.0f, false},
        // Behind the camera: the projection lands mid-screen, mirrored.
        {{0.5f, 0.5f}, -10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.viewport.x << ", " << c.viewport.y << " at " << c.depth);
        anchor.SetPosition(rig.PointAtViewport(c.viewport.x, c.viewport.y, c.depth));
        rig.world.Tick(testing::kFrame);
        const auto* rect = pin->GetComponent<engine::RectTransform>();
        // The position is compared only for points in front of the camera; for one behind it, just
        // the hiding matters.
        if (c.depth > 0.0f) {
            EXPECT_NEAR(rect->AnchorMin().x, c.viewport.x, 1e-4f);
            EXPECT_NEAR(rect->AnchorMax().y, c.viewport.y, 1e-4f);
        }
        EXPECT_EQ(pin->WithinView(), c.visible);
        EXPECT_EQ(visuals->ActiveSelf(), c.visible);
        EXPECT_TRUE(pin->GetGameObject().ActiveSelf());  // keeps following while hidden
    }
}

TEST_F(OverlayElementTest, HidesItsVisualsWhileTheAnchorsObjectIsInactive) {
    anchor.SetPosition(rig.PointAtViewport(0.5f, 0.5f));
    // Goes from inactive to active, so the visuals must also come back and not merely disappear.
    for (bool active : {false, true}) {
        anchor.GetGameObject().SetActive(active);
        rig.world.Tick(testing::kFrame);
        EXPECT_EQ(visuals->ActiveSelf(), active);
    }
}

TEST_F(OverlayElementTest, StaysPutWithoutAnAnchor) {
    anchor.SetPosition(rig.PointAtViewport(0.2f, 0.7f));
    rig.world.Tick(testing::kFrame);
    // The first tick has already placed the pin at 0.2, so staying there differs from never having
    // been placed. The object lives on and moves to 0.9, but the pin no longer refers to it.
    pin->anchor.Reset();
    anchor.SetPosition(rig.PointAtViewport(0.9f, 0.1f));
    rig.world.Tick(testing::kFrame);
    EXPECT_NEAR(pin->GetComponent<engine::RectTransform>()->AnchorMin().x, 0.2f, 1e-4f);
}

TEST_F(OverlayElementTest, FollowsNothingWhileNoUiDeviceShowsTheCanvas) {
    anchor.SetPosition(rig.PointAtViewport(0.2f, 0.7f));
    rig.world.Tick(testing::kFrame);
    rig.world.Module<engine::UiRenderer>().SetDevice(nullptr);
    // At 1.5 the anchor is out of view, so visuals that stay on show that the view check pauses
    // along with the following.
    anchor.SetPosition(rig.PointAtViewport(1.5f, 0.1f));
    rig.world.Tick(testing::kFrame);
    EXPECT_NEAR(pin->GetComponent<engine::RectTransform>()->AnchorMin().x, 0.2f, 1e-4f);
    EXPECT_TRUE(visuals->ActiveSelf());
}

// Each element names its visuals from its own settings; a template that names the wrong object,
// or none, leaves part of the element on screen when its point leaves the view.
TEST(OverlayElement, EveryTemplateHidesAllItsVisualsOutOfView) {
    OverlayRig rig(true);
    // The player serves as the anchor for every case because the flying cash takes no anchor
    // argument and starts on the player.
    engine::Transform& anchor = rig.player->GetTransform();
    OverlayElements& overlays = *rig.overlays;
    // The functions only describe how to create each element. They capture by reference and run
    // one at a time in the loop below, once the anchor is back at mid-screen.
    const std::pair<const char*, std::function<OverlayElement*()>> cases[] = {
        {"cash reward", [&] { return overlays.CreateCashReward(5, anchor); }},
        {"level badge", [&] { return overlays.CreateUnlockerReachLevelIndicator(anchor, 3); }},
        {"flying cash", [&] { return overlays.CreateFlyingCashEffect(); }},
        {"price tag",
         [&] {
             auto* tag =
                 rig.world.Instantiate(SpotPriceTag::Template(), &rig.canvas->GetTransform())
                     .GetComponent<SpotPriceTag>();
             // The price tag is made straight from its template here, so it has to be given its
             // anchor before the first tick.
             tag->Init(anchor);
             return tag;
         }},
    };
    for (const auto& [name, create] : cases) {
        SCOPED_TRACE(name);
        anchor.SetPosition(rig.PointAtViewport(0.5f, 0.5f));
        OverlayElement* element = create();
        ASSERT_NE(element, nullptr);
        // Every template puts all that it shows under its first child.
        const engine::GameObject& visuals = element->GetTransform().GetChild(0).GetGameObject();
        // In view, out at 1.5, which is past the 1.2 limit, and in again, so a template that hides
        // its visuals but never restores them fails too.
        for (const float x : {0.5f, 1.5f, 0.5f}) {
            anchor.SetPosition(rig.PointAtViewport(x, 0.5f));
            rig.world.Tick(testing::kFrame);
            EXPECT_EQ(visuals.ActiveSelf(), x < 1.0f) << "at viewport x " << x;
        }
    }
}

}  // namespace
}  // namespace farmshop
