/*
 * Checks that a SafeAreaContainer anchors its rectangle to the screen's safe area, both when it is
 * added and when the screen changes later. The tests write a size and a safe area into the world's
 * screen and read the result back from the container's RectTransform.
 */
#include "game/ui/SafeAreaContainer.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace farmshop {
namespace {

class SafeAreaContainerTest : public engine::UiFixture {
protected:
    engine::RectTransform& AddContainer() {
        engine::RectTransform& rect =
            engine::RectTransform::CreateObject(world, "Safe", &MakeCanvas("Canvas"));
        // With no size of its own beyond the anchors, the rectangle is exactly what the anchors
        // span, so ScreenRect can be compared with the safe area in pixels.
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.GetGameObject().AddComponent<SafeAreaContainer>();
        return rect;
    }
};

TEST_F(SafeAreaContainerTest, ItsAnchorsAreTheSafeAreaInFractionsOfTheScreen) {
    struct Case {
        const char* name;
        int width;
        int height;
        engine::ScreenRect safe;
        glm::vec2 min;
        glm::vec2 max;
    };
    // The far anchor is offset plus size over the screen size: (100 + 1800) / 2000 = 0.95. Past
    // the screen, -0.01 and 1.01 are held to 0 and 1, and a screen of zero size gives the full
    // span.
    const Case cases[] = {
        {"whole screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"notch and home bar", 1000, 2000, {0, 100, 1000, 1800}, {0, 0.05f}, {1, 0.95f}},
        {"notch on the left", 2000, 1000, {200, 50, 1800, 950}, {0.1f, 0.05f}, {1, 1}},
        {"past the screen", 1000, 1000, {-10, 0, 1020, 1000}, {0, 0}, {1, 1}},
        {"no screen", 0, 0, {0, 0, 0, 0}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetScreen().width = c.width;
        world.GetScreen().height = c.height;
        world.GetScreen().safeArea = c.safe;
        // Added after the screen is set and read without a tick, so the anchors must be right at
        // once.
        const engine::RectTransform& rect = AddContainer();
        EXPECT_NEAR(rect.AnchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect.AnchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect.AnchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect.AnchorMax().y, c.max.y, 1e-6f);
    }
}

// A window turned on its side or resized gets a new safe area after the container was made.
TEST_F(SafeAreaContainerTest, ItFollowsTheScreenWhenItChanges) {
    const engine::RectTransform& rect = AddContainer();
    engine::Screen& screen = world.GetScreen();
    screen.Resize(1000, 500);
    // Set after Resize, which makes the whole screen safe again, as the second Resize below shows.
    screen.safeArea = {100, 0, 900, 500};
    world.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(rect.ScreenRect().x, 100.0f);
    EXPECT_FLOAT_EQ(rect.ScreenRect().width, 900.0f);
    screen.Resize(500, 1000);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(rect.ScreenRect(), (engine::Rect{0, 0, 500, 1000}));
}

}  // namespace
}  // namespace farmshop
