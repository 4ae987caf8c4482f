/*
 * Checks the geometry of interface rectangles: placement inside a parent, the canvas scale chosen
 * for a screen size, and the conversion between canvas units and screen pixels. Most tests resize
 * the world's screen or set up a small hierarchy, then read the rectangles straight back without
 * ticking the world, so results have to follow each setter at once. Canvas rectangles are in units
 * of the reference resolution, 1080 x 1920, and screen rectangles are those multiplied by the
 * scale factor. Two tests also capture the log to see that a refused value is reported and the old
 * one kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    // Added to the size of the area between the anchors, so it is the whole size when both anchors
    // coincide and a margin when they are apart.
    glm::vec2 sizeDelta;
    Rect expected;  // in canvas units
};

class RectTransformTest : public UiFixture {};

// For the top-right corner, the anchor at (500, 300) moved by (-10, -10) puts the pivot at (490,
// 290); that pivot is the element's own top-right corner, so a 50 x 50 box starts at (440, 240).
// For the stretched margin, 400 - 20 = 380 wide about a central pivot leaves 10 units on either
// side.
TEST_F(RectTransformTest, PlacesElementsByAnchorsPivotPositionAndSizeDelta) {
    // The parent covers (100, 100) to (500, 300) of the canvas.
    const std::vector<PlacementCase> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 175, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100, 400, 200}},
        {"stretched with margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 110, 380, 180}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 30}, {100, 120, 400, 30}},
        {"top-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {10, 0},
         {60, 40},
         {310, 160, 60, 40}},
    };
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& parent = MakeRect(canvas, "Parent", {100, 100, 400, 200});
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = RectTransform::CreateObject(world, c.name, &parent);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRect(child.CanvasRect(), c.expected);
        EXPECT_EQ(child.LocalRect().Size(), c.expected.Size());
    }
}

struct ScaleCase {
    int screenWidth;
    int screenHeight;
    // 0 follows the width, 1 follows the height, and values between blend the two.
    float match;
    float scaleFactor;
};

// At 1080 x 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Halfway gives the
// square root of 1.25, about 1.118, and not the average 1.125: the blend is between the logarithms
// of the ratios.
TEST_F(RectTransformTest, CanvasScalesWithTheScreenByMatchingWidthOrHeight) {
    const std::vector<ScaleCase> cases = {
        {1080, 1920, 0.0f, 1.0f},
        {2160, 3840, 0.0f, 2.0f},
        {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {540, 1920, 1.0f, 1.0f},
    };
    RectTransform& root = MakeCanvas("Canvas");
    auto& canvas = *root.GetComponent<Canvas>();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screenWidth << "x" << c.screenHeight << " match " << c.match);
        world.GetScreen().Resize(c.screenWidth, c.screenHeight);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scaleFactor, 1e-5f);
        // The canvas size in units is the screen size divided by the factor, so the root rectangle
        // still covers the whole screen in pixels whatever the match.
        EXPECT_NEAR(canvas.Size().x, c.screenWidth / c.scaleFactor, 1e-2f);
        ExpectRect(root.ScreenRect(),
                   {0, 0, static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)});
    }
}

// The factor is the smaller of the two ratios. At 1280 x 720 these are 1.185 and 0.375, so the
// canvas is 1920 units high and about 3413 wide, more than the reference needs.
TEST_F(RectTransformTest, ExpandingCanvasKeepsTheWholeReferenceOnScreen) {
    struct Case {
        int screenWidth;
        int screenHeight;
        float scaleFactor;
    };
    const Case cases[] = {
        {540, 960, 0.5f},     // the reference's shape
        {1280, 720, 0.375f},  // landscape: the height limits
        {1080, 2400, 1.0f},   // a tall phone: the width limits
    };
    RectTransform& root = MakeCanvas("Canvas");
    auto& canvas = *root.GetComponent<Canvas>();
    canvas.SetScreenMatchMode(ScreenMatchMode::Expand);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
        world.GetScreen().Resize(c.screenWidth, c.screenHeight);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scaleFactor, 1e-5f);
        EXPECT_GE(canvas.Size().x, canvas.ReferenceResolution().x - 1e-2f);
        EXPECT_GE(canvas.Size().y, canvas.ReferenceResolution().y - 1e-2f);
    }
}

// Smaller always shows; larger grows only while the reference width still fits the safe area.
TEST_F(RectTransformTest, UiScaleMultipliesTheFactorUntilTheReferenceWidthNoLongerFits) {
    struct Case {
        int screenWidth;
        int screenHeight;
        float uiScale;
        float scaleFactor;
    };
    // At 1280 x 1600 the factor before scaling is 1600 / 1920 = 0.833. Times 1.5 it would be 1.25,
    // but 1080 units fit the width only up to 1280 / 1080 = 1.185, so it stops there.
    const Case cases[] = {
        {540, 960, 0.8f, 0.4f},      // smaller: always
        {540, 960, 1.5f, 0.5f},      // the width is full already: no growth
        {1280, 720, 1.5f, 0.5625f},  // landscape has width to spare
        {1280, 720, 1.25f, 0.46875f},
        {1280, 1600, 1.5f, 1280 / 1080.0f},  // grows until the width is full
    };
    RectTransform& root = MakeCanvas("Canvas");
    auto& canvas = *root.GetComponent<Canvas>();
    canvas.SetScreenMatchMode(ScreenMatchMode::Expand);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screenWidth << "x" << c.screenHeight << " at " << c.uiScale);
        world.GetScreen().Resize(c.screenWidth, c.screenHeight);
        canvas.SetUiScale(c.uiScale);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scaleFactor, 1e-4f);
    }
    // Capturing starts after the loop, so the count covers the refused call alone. The scale that
    // remains is the 1.5 of the last case.
    LogCapture log;
    canvas.SetUiScale(0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FLOAT_EQ(canvas.UiScale(), 1.5f);
}

TEST_F(RectTransformTest, ScreenRectIsCanvasRectTimesScaleFactor) {
    world.GetScreen().Resize(2160, 3840);
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas, "Panel", {100, 100, 200, 50});
    ExpectRect(panel.CanvasRect(), {100, 100, 200, 50});
    ExpectRect(panel.ScreenRect(), {200, 200, 400, 100});
}

TEST_F(RectTransformTest, LocalScaleShrinksTheSubtreeAboutThePivot) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& popup = MakeRect(canvas, "Popup", {100, 100, 400, 200});
    popup.SetPivot({0.5f, 0.5f});
    // Changing the pivot alone would shift the popup, so its position is set again to the centre
    // of (100, 100, 400, 200). Halved about (300, 200), the popup spans 200 to 400 by 150 to 250,
    // and the button keeps to its lower left corner at half size.
    popup.SetAnchoredPosition({300, 200});
    RectTransform& button = MakeRect(popup, "Button", {0, 0, 100, 100});
    popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(popup.CanvasRect(), {200, 150, 200, 100});
    ExpectRect(button.CanvasRect(), {200, 150, 50, 50});
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    world.GetScreen().Resize(2160, 3840);
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& parent = MakeRect(canvas, "Parent", {50, 50, 500, 500});
    // The setter has to undo both the canvas factor of 2 and this parent scale of 2; leaving out
    // either would put the pivot somewhere else.
    parent.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& stick = MakeRect(parent, "Stick", {0, 0, 80, 80});
    stick.SetPivot({0.5f, 0.5f});
    stick.SetScreenPosition({700, 900});
    EXPECT_NEAR(stick.ScreenPosition().x, 700, 1e-3f);
    EXPECT_NEAR(stick.ScreenPosition().y, 900, 1e-3f);
    // With a central pivot the middle of the rectangle must land on the same point.
    EXPECT_NEAR(stick.ScreenRect().Center().x, 700, 1e-3f);
}

TEST_F(RectTransformTest, NestedCanvasIsLaidOutInItsParentAndUsesTheRootScale) {
    world.GetScreen().Resize(2160, 3840);
    RectTransform& root = MakeCanvas("Root");
    RectTransform& nested = MakeRect(root, "Nested", {10, 20, 300, 400});
    nested.GetGameObject().AddComponent<Canvas>();
    // Taken for a root canvas, the nested one would cover the whole screen instead of keeping its
    // own rectangle.
    EXPECT_FALSE(nested.GetComponent<Canvas>()->IsRootCanvas());
    EXPECT_EQ(nested.GetComponent<Canvas>()->ScaleFactor(), 2.0f);
    ExpectRect(nested.ScreenRect(), {20, 40, 600, 800});
}

TEST_F(RectTransformTest, CanvasOnAPlainObjectGetsARectangleCoveringTheScreen) {
    GameObject& hud = world.CreateGameObject("HUD");
    // Adding the canvas is what gives the object a RectTransform; it was created without one.
    hud.AddComponent<Canvas>();
    auto* rect = hud.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    ExpectRect(rect->ScreenRect(), {0, 0, 1080, 1920});
}

TEST_F(RectTransformTest, CanvasRefusesAnEmptyReferenceResolution) {
    // Starts before the canvas is made, so an error logged while creating it would fail the count
    // too.
    LogCapture log;
    auto& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    canvas.SetReferenceResolution({0, 1920});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(canvas.ReferenceResolution(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace engine
