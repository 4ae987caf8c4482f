#include "engine/platform/PhoneCutouts.h"

#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

bool Inside(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + 1e-3f &&
           inner.y + inner.height <= outer.y + outer.height + 1e-3f;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Upright the notch takes the top and the home bar the bottom; on its side the notch is left.
TEST(PhoneCutouts, TheSafeAreaClearsTheNotchCornersAndHomeIndicator) {
    struct Case {
        int width;
        int height;
        ScreenRect safe;
    };
    // 44 and 34 points of a phone 375 points across, scaled to the window's short side.
    const Case cases[] = {
        {375, 812, {0, 34, 375, 812 - 78}},
        {540, 960, {0, 34 * 1.44f, 540, 960 - 78 * 1.44f}},
        {1280, 720, {44 * 1.92f, 34 * 1.92f, 1280 - 44 * 1.92f, 720 - 34 * 1.92f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PhoneCutouts cutouts = SimulatePhoneCutouts(c.width, c.height);
        EXPECT_NEAR(cutouts.safeArea.x, c.safe.x, 1e-3f);
        EXPECT_NEAR(cutouts.safeArea.y, c.safe.y, 1e-3f);
        EXPECT_NEAR(cutouts.safeArea.width, c.safe.width, 1e-3f);
        EXPECT_NEAR(cutouts.safeArea.height, c.safe.height, 1e-3f);
        const ScreenRect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        ASSERT_FALSE(cutouts.covered.empty());
        for (const ScreenRect& rect : cutouts.covered) {
            EXPECT_TRUE(Inside(screen, rect)) << rect.x << "," << rect.y;
            EXPECT_GT(rect.width, 0.0f);
            EXPECT_GT(rect.height, 0.0f);
        }
        EXPECT_FALSE(Overlap(cutouts.safeArea, cutouts.homeIndicator));
        EXPECT_TRUE(Inside(screen, cutouts.homeIndicator));
    }
}

// Black goes only into the screen's corners and the strip the safe area leaves on the notch's
// side: a notch on the wrong edge, or deeper than its inset, would hide the game.
TEST(PhoneCutouts, BlackCoversOnlyTheCornersAndTheNotchStrip) {
    for (const auto& [width, height] : {std::pair{540, 960}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const PhoneCutouts cutouts = SimulatePhoneCutouts(width, height);
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        const float r = 39.0f * std::min(w, h) / 375.0f;
        const ScreenRect corners[] = {
            {0, 0, r, r}, {w - r, 0, r, r}, {0, h - r, r, r}, {w - r, h - r, r, r}};
        const ScreenRect& safe = cutouts.safeArea;
        const ScreenRect notchStrip =
            height > width ? ScreenRect{0, safe.y + safe.height, w, h - safe.y - safe.height}
                           : ScreenRect{0, 0, safe.x, h};
        int inStrip = 0;
        for (const ScreenRect& rect : cutouts.covered) {
            const bool inCorner =
                std::ranges::any_of(corners, [&](const ScreenRect& c) { return Inside(c, rect); });
            inStrip += Inside(notchStrip, rect) && !inCorner ? 1 : 0;
            EXPECT_TRUE(inCorner || Inside(notchStrip, rect))
                << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        }
        EXPECT_GT(inStrip, 0) << "the notch is drawn";
    }
}

}  // namespace
}  // namespace engine
