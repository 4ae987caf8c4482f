/*
 * Checks the pure placement geometry of the price tag, without a world or a canvas. Place takes
 * the pad's centre and radius, the panel's size and the safe area, and answers the panel's centre
 * and its side, 1 for right and -1 for left. Inside and ClearOfPad then judge that centre
 * independently of how it was found.
 */
#include "game/presentation/SpotPriceTag.h"

#include <gtest/gtest.h>

namespace farmshop {
namespace {

// The portrait canvas at scale 1.
constexpr engine::Rect kScreen{0.0f, 0.0f, 1080.0f, 1920.0f};
constexpr glm::vec2 kPanel{260.0f, SpotPriceTag::Size};
constexpr float kPadRadius = 60.0f;

// The slack of 1e-3 lets a panel lying flush with an edge pass despite float rounding.
bool Inside(const engine::Rect& outer, glm::vec2 centre, glm::vec2 size) {
    return centre.x - size.x * 0.5f >= outer.x - 1e-3f &&
           centre.x + size.x * 0.5f <= outer.x + outer.width + 1e-3f &&
           centre.y - size.y * 0.5f >= outer.y - 1e-3f &&
           centre.y + size.y * 0.5f <= outer.y + outer.height + 1e-3f;
}

// The panel's nearest point to the pad's centre lies outside the pad.
bool ClearOfPad(glm::vec2 centre, glm::vec2 size, glm::vec2 pad, float radius) {
    // Clamping the pad's centre to the panel's box gives the box's nearest point. A pad centred
    // under the panel clamps to itself, so the distance is 0 and the check fails.
    const glm::vec2 nearest = glm::clamp(pad, centre - size * 0.5f, centre + size * 0.5f);
    return glm::distance(nearest, pad) > radius;
}

TEST(SpotPriceTag, StandsBesideThePadInsideTheSafeArea) {
    struct Case {
        const char* what;
        glm::vec2 pad;
        engine::Rect safeArea;
        float side;
    };
    // The right side is taken while the panel fits there: 540 + 60 + 260 = 860 is within 1080, but
    // 900 + 60 + 260 = 1220 is not. With the notch the limit is 1000, which 700 + 60 + 260 = 1020
    // passes.
    const Case cases[] = {
        {"in the middle, on the right", {540.0f, 900.0f}, kScreen, 1.0f},
        {"near the left edge, on the right", {40.0f, 900.0f}, kScreen, 1.0f},
        {"near the right edge, on the left", {900.0f, 900.0f}, kScreen, -1.0f},
        {"past the right edge, on the left", {1150.0f, 900.0f}, kScreen, -1.0f},
        {"near the top, lowered", {540.0f, 1890.0f}, kScreen, 1.0f},
        {"near the bottom, raised", {540.0f, 10.0f}, kScreen, 1.0f},
        {"by a notch, inside the safe area",
         {700.0f, 1700.0f},
         {0.0f, 60.0f, 1000.0f, 1700.0f},
         -1.0f},
    };
    for (const Case& c : cases) {
        const SpotPriceTag::Placement placement =
            SpotPriceTag::Place(c.pad, kPadRadius, kPanel, c.safeArea);
        EXPECT_TRUE(Inside(c.safeArea, placement.centre, kPanel)) << c.what;
        EXPECT_TRUE(ClearOfPad(placement.centre, kPanel, c.pad, kPadRadius)) << c.what;
        EXPECT_EQ(placement.side, c.side) << c.what;
    }
}

TEST(SpotPriceTag, StandsClearOfALargerPadFurtherOut) {
    const glm::vec2 pad{400.0f, 900.0f};
    const float near = SpotPriceTag::Place(pad, 40.0f, kPanel, kScreen).centre.x;
    const float far = SpotPriceTag::Place(pad, 120.0f, kPanel, kScreen).centre.x;
    // The radius grows by 80, so the centre has to move by more than that: the gap widens with the
    // pad too.
    EXPECT_GT(far - near, 80.0f);
    EXPECT_TRUE(ClearOfPad({far, 900.0f}, kPanel, pad, 120.0f));
}

TEST(SpotPriceTag, ASafeAreaNarrowerThanThePanelKeepsItsLeftEdgeInView) {
    const engine::Rect narrow{0.0f, 0.0f, 200.0f, 1920.0f};
    const SpotPriceTag::Placement placement =
        SpotPriceTag::Place({100.0f, 900.0f}, kPadRadius, kPanel, narrow);
    // A 260 wide panel cannot fit into 200, so the left edge wins: it stays at 0 and 60 units
    // overhang on the right.
    EXPECT_FLOAT_EQ(placement.centre.x - kPanel.x * 0.5f, 0.0f);
}

}  // namespace
}  // namespace farmshop
