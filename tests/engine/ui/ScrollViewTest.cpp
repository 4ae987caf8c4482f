/*
 * Checks a scroll view together with the parts it depends on: touches and the wheel reach it
 * through the input and event system, and masks cut what is drawn and what can be pressed. The
 * fixture builds one scrollable list on a screen of half the reference size, and the tests move it
 * by direct calls or by simulated input. Positions in the tests are canvas units and go through
 * Screen before they are used as pixels. The scroll position is how far the content has moved up,
 * from 0 at the top to the content height less the viewport height.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBatcher.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// A 400 x 400 viewport at (100, 100) of a half-size screen (two screen pixels per canvas unit
// would hide a mix-up of pixels and units), over a 1000 tall content with a button 900 units
// down, out of view until the list is scrolled.
class ScrollViewTest : public UiFixture {
protected:
    // The input and event modules are member initialisers, so they already exist when this body
    // runs. Both screen sides are halved, which gives a canvas factor of 0.5.
    ScrollViewTest() {
        world.GetScreen().width = 540;
        world.GetScreen().height = 960;
        RectTransform& canvas = MakeCanvas("Canvas");
        viewport = &MakeImage(canvas, "Viewport", {100, 100, 400, 400});
        viewport->GetGameObject().AddComponent<RectMask>();
        content = &RectTransform::CreateObject(world, "Content", viewport);
        content->SetSizeDelta({0, 1000});
        RectTransform& row = MakeImage(*content, "Row", {0, 0, 400, 100});
        row.SetAnchors({0, 1}, {0, 1});
        // The row hangs from the content's top left corner with its lower edge 900 units down.
        // Unscrolled, the content's top is at canvas y 500, which puts the row at -400 to -300.
        row.SetAnchoredPosition({0, -900});
        button = &row.GetGameObject().AddComponent<Button>();
        button->ClickEvent.Subscribe([this] { ++clicks; });
        scroll = &viewport->GetGameObject().AddComponent<ScrollView>();
        scroll->Configure({.viewport = *viewport, .content = *content});
    }

    // Screen pixels of a canvas point.
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint * 0.5f; }

    // Press, move and release each get a tick of their own, so that the event system sees them as
    // separate steps and not as one change within a frame.
    void Drag(glm::vec2 from, glm::vec2 to) {
        input.BeginTouch(0, Screen(from));
        world.Tick(0.1f);
        input.MoveTouch(0, Screen(to));
        world.Tick(0.1f);
        input.EndTouch(0, Screen(to));
        world.Tick(0.1f);
    }

    EventSystem& events = world.Module<EventSystem>();
    Input& input = world.Module<Input>();
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, PositionStaysBetweenTheTopAndTheBottomOfTheContent) {
    struct Case {
        float asked;
        float kept;
    };
    // 1000 of content less 400 of viewport.
    EXPECT_EQ(scroll->MaxScroll(), 600.0f);
    for (const Case c : std::vector<Case>{{-50, 0}, {250, 250}, {600, 600}, {10000, 600}}) {
        scroll->SetScrollPosition(c.asked);
        EXPECT_EQ(scroll->ScrollPosition(), c.kept) << c.asked;
        EXPECT_EQ(content->AnchoredPosition().y, c.kept);
    }
    content->SetSizeDelta({0, 300});
    scroll->SetScrollPosition(100);
    EXPECT_EQ(scroll->ScrollPosition(), 0.0f) << "a content shorter than its viewport stays put";
}

TEST_F(ScrollViewTest, DragMovesTheContentWithThePointerAndTheWheelByItsStep) {
    // The finger moves up 150 units, which is 75 pixels; a view that forgot to convert would stop
    // at 75.
    Drag({300, 200}, {300, 350});
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 150.0f) << "canvas units, not pixels";
    // Down 300 from position 150 would be -150, so the clamp brings it to 0.
    Drag({300, 450}, {300, 150});
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 0.0f) << "clamped at the top";

    input.SetMousePosition(Screen({300, 300}));
    // Two notches move the list 240 units, 120 for each.
    input.ScrollMouseWheel({0, -2});
    world.Tick(0.1f);
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 240.0f) << "turned toward the user: further down";
    input.SetMousePosition(Screen({700, 700}));
    input.ScrollMouseWheel({0, -2});
    world.Tick(0.1f);
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 240.0f) << "the wheel outside the view";
}

// At position p the viewport shows p to p + 400 down the content. A row ending at 900 therefore
// needs at least 500, and from 600 it is already inside 600 to 1000, so nothing moves.
TEST_F(ScrollViewTest, ScrollsTheLeastThatBringsARowIntoView) {
    RectTransform& top = MakeRect(*content, "Top row", {0, 0, 400, 100});
    top.SetAnchors({0, 1}, {0, 1});
    top.SetAnchoredPosition({0, -100});
    RectTransform& row = *button->GetComponent<RectTransform>();
    struct Case {
        float from;
        const RectTransform* target;
        float to;
    };
    const Case cases[] = {
        {0, &row, 500},    // 800 to 900 down: its lower edge on the viewport's
        {300, &row, 500},  // from partway
        {600, &row, 600},  // in view: stays
        {600, &top, 0},    // its upper edge on the viewport's
        {50, &top, 0},     // partly in view
        {0, &top, 0},      // in view
    };
    for (const Case& c : cases) {
        scroll->SetScrollPosition(c.from);
        scroll->ScrollIntoView(*c.target);
        EXPECT_FLOAT_EQ(scroll->ScrollPosition(), c.to)
            << c.target->GetGameObject().Name() << " from " << c.from;
    }
}

TEST_F(ScrollViewTest, WhatLiesOutsideTheViewportIsNeitherDrawnNorTouched) {
    // The row spans canvas y -400..-300, all below the viewport's bottom edge at 100.
    UiBatcher batcher(UiSpriteRegistry{}, nullptr, {.atlasSize = 256, .spritePixels = 16});
    batcher.Build(world);
    EXPECT_EQ(batcher.Mesh().Vertices().size(), 4u) << "only the viewport's own quad";

    scroll->SetScrollPosition(450);  // the row spans 50..150: its lower half is cut
    EXPECT_EQ(events.Click(Screen({300, 75})), nullptr) << "the cut half takes no touches";
    EXPECT_EQ(events.Click(Screen({300, 125})), &button->GetGameObject());
    EXPECT_EQ(clicks, 1);
    batcher.Build(world);
    const std::vector<UiVertex>& vertices = batcher.Mesh().Vertices();
    ASSERT_GT(vertices.size(), 4u);
    float low = 1e9f;
    float high = -1e9f;
    // The first four vertices are the viewport's own quad, which would hide the extent of the row.
    for (std::size_t i = 4; i < vertices.size(); ++i) {
        low = std::min(low, vertices[i].position.y);
        high = std::max(high, vertices[i].position.y);
    }
    EXPECT_EQ(low, Screen({0, 100}).y) << "cut at the viewport's edge";
    EXPECT_EQ(high, Screen({0, 150}).y);

    // x 100..300 and y 350..1350 on the canvas, inside the viewport's 100..500 square.
    RectTransform& inner = MakeRect(*content, "Inner", {0, 400, 200, 1000});
    inner.GetGameObject().AddComponent<RectMask>();
    MakeImage(inner, "Deep", {0, 0, 200, 1000});
    UiDrawList list;
    list.Collect(world);
    // The deep image was added last and is drawn last, so it is the final item. Its clip is the
    // overlap x 100 to 300 and y 350 to 500 in canvas units, which is 100 x 75 pixels.
    const UiDrawItem& deep = list.Items().back();
    ASSERT_TRUE(deep.clipped);
    EXPECT_EQ(deep.clip, Rect(Screen({100, 350}).x, Screen({100, 350}).y, 100, 75))
        << "nested masks clip to their overlap";
}

// The tap and the scroll are told apart by the pixels moved: 10 units are 5 pixels and still
// click, while 30 and 60 units are 15 and 30 pixels and do not. Even the tap moves the list, so
// the position goes 500, 510, 480, 540.
TEST_F(ScrollViewTest, PressThatScrollsTheListDoesNotClickTheButtonItEndsOn) {
    scroll->SetScrollPosition(500);  // the row spans canvas y 100..200
    Drag({300, 150}, {300, 160});
    EXPECT_EQ(clicks, 1) << "a shaky tap, 5 pixels, is still a tap";
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 510.0f);
    Drag({300, 150}, {300, 120});
    Drag({300, 120}, {300, 180});
    EXPECT_EQ(clicks, 1) << "both end over the row";
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 540.0f);
}

}  // namespace
}  // namespace engine
