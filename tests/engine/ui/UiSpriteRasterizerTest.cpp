/*
 * Paints small recipes into a 64 by 64 RGBA buffer and samples single pixels from it. Shapes are
 * described in cell units from 0 to 1 with y pointing up, while the buffer starts with its top
 * row, and At converts between the two. The colours in the buffer are premultiplied by alpha,
 * which matters wherever a pixel is only partly covered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiSpriteRasterizer.h"

namespace engine {
namespace {

constexpr int kSize = 64;

class UiSpriteRasterizerTest : public testing::Test {
protected:
    // The buffer is shared by successive calls, so each one replaces the picture before it. The
    // size check in the shape test would catch a repaint that appended instead.
    void Paint(std::vector<UiShapeLayer> layers) {
        RasterizeUiSprite({std::move(layers)}, kSize, pixels);
    }
    // The pixel at cell point (x, y), 0..1 from the bottom-left.
    glm::u8vec4 At(float x, float y) const {
        // At x = 1 the product is 64, one past the last column, so it is clamped to 63. The row is
        // clamped likewise for y = 0.
        const int column = std::min(static_cast<int>(x * kSize), kSize - 1);
        const int row = std::min(static_cast<int>((1.0f - y) * kSize), kSize - 1);
        const std::size_t i = static_cast<std::size_t>(row * kSize + column) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    std::vector<std::uint8_t> pixels;
};

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

TEST_F(UiSpriteRasterizerTest, FillsShapesInsideAndLeavesTheRestTransparent) {
    struct Case {
        UiShapeLayer layer;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    // Each pair of points tells the shape from a similar one. The ellipse is 0.4 high, so it ends
    // 0.2 above the centre and (0.5, 0.8) is clear. The rounded box fills the middle of its bottom
    // edge but not its corner. The flat bar turned by 90 degrees stands upright, so it covers
    // (0.5, 0.9) and misses (0.9, 0.5).
    const std::vector<Case> cases{
        {{.shape = UiShape::Circle, .color = kRed}, {0.5f, 0.5f}, {0.05f, 0.05f}},
        {{.shape = UiShape::Circle, .size = {1.0f, 0.4f}, .color = kRed},
         {0.9f, 0.5f},
         {0.5f, 0.8f}},
        {{.shape = UiShape::RoundedRect, .radius = 0.3f, .color = kRed},
         {0.5f, 0.02f},
         {0.02f, 0.02f}},
        {{.shape = UiShape::Star, .color = kRed}, {0.5f, 0.95f}, {0.5f, 0.2f}},
        {{.shape = UiShape::Polygon, .vertices = {{0, 0}, {1, 0}, {0, 1}}, .color = kRed},
         {0.2f, 0.2f},
         {0.8f, 0.8f}},
        {{.shape = UiShape::RoundedRect, .size = {1.0f, 0.2f}, .rotation = 90.0f, .color = kRed},
         {0.5f, 0.9f},
         {0.9f, 0.5f}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Paint({cases[i].layer});
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize * 4));
        EXPECT_EQ(At(cases[i].inside.x, cases[i].inside.y), glm::u8vec4(255, 0, 0, 255))
            << "case " << i;
        EXPECT_EQ(At(cases[i].outside.x, cases[i].outside.y), glm::u8vec4(0)) << "case " << i;
    }
}

TEST_F(UiSpriteRasterizerTest, OutlinePaintsOnlyABandInsideTheEdge) {
    // The circle has radius 0.5, so the band covers distances from 0.4 to 0.5. The point at y =
    // 0.96 is 0.46 from the centre and is painted; the one at 0.85 is 0.35 away and falls in the
    // hole.
    Paint({{.shape = UiShape::Circle, .outline = 0.1f, .color = kRed}});
    EXPECT_EQ(At(0.5f, 0.5f), glm::u8vec4(0)) << "a ring is hollow";
    EXPECT_EQ(At(0.5f, 0.96f), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(0.5f, 0.85f), glm::u8vec4(0));
}

TEST_F(UiSpriteRasterizerTest, LaterLayersCoverEarlierOnesAndBlendByAlpha) {
    Paint({{.shape = UiShape::RoundedRect, .color = kRed},
           {.shape = UiShape::Circle, .size = {0.5f, 0.5f}, .color = kBlue},
           {.shape = UiShape::RoundedRect, .size = {0.2f, 0.2f}, .color = {1, 1, 1, 0.5f}}});
    EXPECT_EQ(At(0.1f, 0.1f), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(0.65f, 0.5f), glm::u8vec4(0, 0, 255, 255));
    // White at half alpha over blue: red and green become 0.5 * 255 = 127.5, rounded to 128, and
    // blue stays at 255.
    EXPECT_EQ(At(0.5f, 0.5f), glm::u8vec4(128, 128, 255, 255));
}

TEST_F(UiSpriteRasterizerTest, SmoothsEdgesWithPremultipliedColour) {
    Paint({{.shape = UiShape::Circle, .color = {1, 1, 0, 1}}});
    int partial = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint8_t alpha = pixels[i + 3];
        // With premultiplied colour no channel can exceed alpha. Straight yellow would keep red
        // and green at 255 on the rim and fail here.
        EXPECT_LE(pixels[i], alpha);
        EXPECT_LE(pixels[i + 1], alpha);
        partial += alpha > 0 && alpha < 255 ? 1 : 0;
    }
    // The rim is about 64 * 3.14 = 201 pixels long, so this bound leaves plenty of room.
    EXPECT_GT(partial, kSize) << "the circle's rim is anti-aliased";
}

TEST_F(UiSpriteRasterizerTest, SoftLayerFadesAcrossItsBandAroundTheEdge) {
    // The radius is 0.3, so the edge is at x = 0.8, and the band of 0.2 is centred on it: the fade
    // runs from 0.7 to 0.9.
    Paint({{.shape = UiShape::Circle, .size = {0.6f, 0.6f}, .soft = 0.2f, .color = kRed}});
    const std::uint8_t centre = At(0.5f, 0.5f).a;
    const std::uint8_t onEdge = At(0.8f, 0.5f).a;
    const std::uint8_t outside = At(0.88f, 0.5f).a;
    EXPECT_EQ(centre, 255);
    // The sampled column is 51, whose middle lies at 51.5 / 64 = 0.805, slightly past the edge.
    // That is why the value is only near 128.
    EXPECT_NEAR(onEdge, 128, 8) << "half covered on the shape's own edge";
    EXPECT_GT(outside, 0) << "the fade reaches past the edge";
    EXPECT_LT(outside, onEdge);
    EXPECT_EQ(At(0.98f, 0.5f).a, 0) << "and ends half the band out";
}

}  // namespace
}  // namespace engine
