/*
 * Checks how a screen point is turned into an ordered list of hit objects, and how clicks, touches
 * and the mouse reach buttons from there. The raycast tests build overlapping images and compare
 * the names from front to back. The click tests count button events, either through a direct Click
 * call or by feeding touches and mouse state to Input and ticking the world, which is when that
 * input takes effect. Tests that build a scene per case switch its canvas off at the end, so that
 * it cannot be hit in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layers.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class EventSystemTest : public UiFixture {
protected:
    // Keeps the order of the raycast, so the first name is the topmost object.
    Names HitsAt(glm::vec2 point) const {
        Names names;
        for (const RaycastResult& hit : events.RaycastAll(point)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }

    // The handler keeps a reference to the counter, so the counter has to outlive every click the
    // button can still receive.
    Button& MakeButton(RectTransform& parent, const std::string& name, Rect rect, int& clicks) {
        RectTransform& object = MakeImage(parent, name, rect);
        auto& button = object.GetGameObject().AddComponent<Button>();
        button.ClickEvent.Subscribe([&clicks] { ++clicks; });
        return button;
    }

    EventSystem& events = world.Module<EventSystem>();
    Input& input = world.Module<Input>();
};

TEST_F(EventSystemTest, RaycastPutsLaterSiblingsAndChildrenOnTop) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& a = MakeImage(canvas, "A", {0, 0, 200, 200});
    MakeImage(a, "A1", {80, 80, 50, 50});
    MakeImage(canvas, "B", {100, 100, 200, 200});
    // The point lies in all three rects: A spans 0 to 200, A1 80 to 130 and B 100 to 300. B comes
    // first because a later sibling lies above the earlier one and its children too.
    EXPECT_EQ(HitsAt({110, 110}), (Names{"B", "A1", "A"}));
    EXPECT_EQ(HitsAt({50, 50}), (Names{"A"}));
    EXPECT_EQ(HitsAt({900, 900}), Names{});
}

TEST_F(EventSystemTest, RaycastOrdersCanvasesBySortingOrderThenSceneOrder) {
    // The canvas with order 5 is made first, so scene order alone would put it at the bottom. The
    // two canvases with order 0 fall back on scene order, where the later one is on top.
    MakeImage(MakeCanvas("High", 5), "OnHigh", {0, 0, 100, 100});
    MakeImage(MakeCanvas("Low", 0), "OnLow", {0, 0, 100, 100});
    MakeImage(MakeCanvas("LowToo", 0), "OnLowToo", {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({50, 50}), (Names{"OnHigh", "OnLowToo", "OnLow"}));
}

struct NestedCase {
    const char* name;
    bool overrideSorting;
    bool raycaster;
    Names expected;
};

// Without the override the order of 10 is ignored, and Cover, a later sibling of Panel, stays
// above Lifted. With it Lifted comes to the front. A nested canvas without its own raycaster
// yields no hits, even though its parent canvas still does.
TEST_F(EventSystemTest, NestedCanvasDrawsInItsParentUnlessItOverridesSorting) {
    const std::vector<NestedCase> cases = {
        {"inherits order", false, true, {"Cover", "Lifted", "Back"}},
        {"overrides order", true, true, {"Lifted", "Cover", "Back"}},
        {"no raycaster", true, false, {"Cover", "Back"}},
    };
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& canvas = MakeCanvas("Canvas");
        MakeImage(canvas, "Back", {0, 0, 500, 500});
        RectTransform& panel = MakeRect(canvas, "Panel", {0, 0, 300, 300});
        auto& nested = panel.GetGameObject().AddComponent<Canvas>();
        nested.SetOverrideSorting(c.overrideSorting);
        nested.SetSortingOrder(10);
        if (c.raycaster) {
            panel.GetGameObject().AddComponent<GraphicRaycaster>();
        }
        MakeImage(panel, "Lifted", {0, 0, 100, 100});
        MakeImage(canvas, "Cover", {0, 0, 200, 200});
        EXPECT_EQ(HitsAt({50, 50}), c.expected);
        // Otherwise the images of this case would add their names to the hits of the next one.
        canvas.GetGameObject().SetActive(false);
    }
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsTouchesThrough) {
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Back", {0, 0, 500, 500});
    RectTransform& panel = MakeImage(canvas, "Panel", {0, 0, 300, 300});
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = MakeImage(panel, "Inner", {0, 0, 100, 100});
    RectTransform& own = MakeImage(panel, "OwnGroup", {0, 0, 100, 100});
    own.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);

    // Interactable does not affect raycasts, so all four images are still hit.
    group.SetInteractable(false);
    EXPECT_EQ(HitsAt({50, 50}), (Names{"OwnGroup", "Inner", "Panel", "Back"}));
    // This takes out Panel, which carries the group, as well as Inner below it. OwnGroup stays
    // because it ignores the groups of its parents.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({50, 50}), (Names{"OwnGroup", "Back"}));
    // The flag is still false, but a disabled group no longer counts, so Panel and Inner are hit
    // again.
    group.SetEnabled(false);
    EXPECT_EQ(HitsAt({50, 50}), (Names{"OwnGroup", "Inner", "Panel", "Back"}));
    EXPECT_EQ(CanvasGroup::Effective(inner.GetGameObject()).blocksRaycasts, true);
}

TEST_F(EventSystemTest, RaycastSkipsWhatIsInactiveDisabledOrNoTarget) {
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Back", {0, 0, 500, 500});
    MakeImage(canvas, "Inactive", {0, 0, 100, 100}).GetGameObject().SetActive(false);
    MakeImage(canvas, "Disabled", {0, 0, 100, 100}).GetComponent<Image>()->SetEnabled(false);
    MakeImage(canvas, "NoTarget", {0, 0, 100, 100}).GetComponent<Image>()->SetRaycastTarget(false);
    // Zero alpha does not exclude an image; it is still hit, unlike the three before it.
    MakeImage(canvas, "Transparent", {0, 0, 100, 100}).GetComponent<Image>()->SetAlpha(0.0f);
    RectTransform& hidden = MakeRect(canvas, "Hidden", {0, 0, 100, 100});
    // UnderHidden is active and enabled itself; the disabled canvas above it is what keeps it out
    // of the hits.
    hidden.GetGameObject().AddComponent<Canvas>().SetEnabled(false);
    MakeImage(hidden, "UnderHidden", {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({50, 50}), (Names{"Transparent", "Back"}));
}

TEST_F(EventSystemTest, HitsOnEveryLayerAreReturnedWithTheirObject) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& world3d = MakeImage(canvas, "OnDefault", {0, 0, 100, 100});
    // The raycast does not filter by layer. It returns the object with the hit, so a caller can
    // read the layer there.
    world3d.GetGameObject().SetLayer(Layers::Default);
    const auto hits = events.RaycastAll({50, 50});
    // An ASSERT, because the next line indexes the first hit and must not run on an empty list.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Layer(), Layers::Default);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(canvas.GetGameObject().Layer(), Layers::UI);
}

struct ClickCase {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool buttonEnabled;
    int clicks;
};

TEST_F(EventSystemTest, ClickRaisesTheButtonEventOnlyWhenItIsInteractable) {
    const std::vector<ClickCase> cases = {
        {"interactable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"group not interactable", true, false, true, 0},
        {"button disabled", true, true, false, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        RectTransform& canvas = MakeCanvas("Canvas");
        canvas.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
        Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100}, clicks);
        button.SetInteractable(c.buttonInteractable);
        button.SetEnabled(c.buttonEnabled);
        GameObject* clicked = events.Click({50, 50});
        EXPECT_EQ(clicks, c.clicks);
        // A button that is not interactable is still returned as the clicked object although its
        // event is not raised. Only the disabled button gives null.
        EXPECT_EQ(clicked, c.buttonEnabled ? &button.GetGameObject() : nullptr);
        canvas.GetGameObject().SetActive(false);
    }
}

TEST_F(EventSystemTest, ButtonThatRefusesClicksStillShieldsWhatLiesBelow) {
    int below = 0;
    int over = 0;
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", {0, 0, 100, 100}, below);
    // Over is the later sibling, so it is hit first. It takes the click without raising its event,
    // and the click does not fall through to Below.
    MakeButton(canvas, "Over", {0, 0, 100, 100}, over).SetInteractable(false);
    events.Click({50, 50});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(over, 0);
}

TEST_F(EventSystemTest, ClickOnAButtonsLabelReachesTheButton) {
    int clicks = 0;
    RectTransform& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton(canvas, "Button", {0, 0, 200, 100}, clicks);
    RectTransform& label =
        MakeRect(*button.GetComponent<RectTransform>(), "Text", {0, 0, 200, 100});
    label.GetGameObject().AddComponent<Label>().SetText("Play");
    // The label covers the whole button as its child, yet the object returned is the button and
    // its event is raised once.
    EXPECT_EQ(events.Click({100, 50}), &button.GetGameObject());
    EXPECT_EQ(clicks, 1);
}

struct TapCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    int clicks;
};

TEST_F(EventSystemTest, TouchClicksOnlyWhenItBeginsAndEndsOnTheSameButton) {
    const std::vector<TapCase> cases = {
        {"tap on the button", {50, 50}, {60, 40}, 1},
        {"slides off the button", {50, 50}, {400, 400}, 0},
        {"slides onto the button", {400, 400}, {50, 50}, 0},
    };
    // The canvas, button and counter are shared by the cases, so the counter is reset for each.
    // Touch 0 can be reused because every case ends it and ticks once more.
    int clicks = 0;
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Button", {0, 0, 100, 100}, clicks);
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        input.BeginTouch(0, c.down);
        world.Tick(0.1f);
        input.MoveTouch(0, c.up);
        world.Tick(0.1f);
        // The click belongs to the lift: neither pressing nor moving may raise it, even while the
        // finger stays on the button.
        EXPECT_EQ(clicks, 0);
        input.EndTouch(0, c.up);
        world.Tick(0.1f);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The pressed look lasts while the finger is down, wherever it slides, and never sticks.
TEST_F(EventSystemTest, HeldButtonShrinksUntilTheFingerLifts) {
    int clicks = 0;
    RectTransform& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton(canvas, "Button", {0, 0, 100, 100}, clicks);
    Button& locked = MakeButton(canvas, "Locked", {200, 0, 100, 100}, clicks);
    locked.SetInteractable(false);
    // Starting from a scale of 2 shows that the press multiplies the button's own scale and that
    // the release restores it, instead of resetting it to 1.
    button.GetTransform().SetLocalScale(glm::vec3(2.0f));
    input.BeginTouch(0, {50, 50});
    // A second finger presses the locked button in the same frame, which must neither shrink it
    // nor disturb the first press.
    input.BeginTouch(1, {250, 50});
    world.Tick(0.1f);
    EXPECT_TRUE(button.Pressed());
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 2.0f * Button::PressedScale);
    EXPECT_FALSE(locked.Pressed());
    EXPECT_FLOAT_EQ(locked.GetTransform().LocalScale().x, 1.0f);
    // The point is far outside the button's 0 to 100 square, but the press lasts until the finger
    // lifts.
    input.MoveTouch(0, {400, 400});
    world.Tick(0.1f);
    EXPECT_TRUE(button.Pressed());
    input.EndTouch(0, {400, 400});
    world.Tick(0.1f);
    EXPECT_FALSE(button.Pressed());
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 2.0f);

    input.BeginTouch(2, {50, 50});
    world.Tick(0.1f);
    // No tick follows and touch 2 is never ended, so deactivation itself has to restore the scale.
    button.GetGameObject().SetActive(false);  // a popup closing under the finger
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 2.0f);
}

TEST_F(EventSystemTest, MouseClickWorksWhileNoFingerIsDown) {
    int clicks = 0;
    MakeButton(MakeCanvas("Canvas"), "Button", {0, 0, 100, 100}, clicks);
    input.SetMousePosition({20, 20});
    // Press and release both arrive before the first tick, so a click shorter than a frame must
    // not be lost. The second tick shows that it is not counted twice.
    input.PressMouseButton(MouseButton::Left);
    input.ReleaseMouseButton(MouseButton::Left);
    world.Tick(0.1f);
    world.Tick(0.1f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
