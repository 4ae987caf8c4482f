/*
 * Exercises the UI texture atlas by allocating regions from small square atlases and checking
 * their placement, padding, contents and texture coordinates. Each test builds its own atlas, so
 * no state carries over. The write test follows a region along its whole path: allocate it, write
 * pixels, read them back and map it to uv.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

// Closer than one transparent pixel apart, so bilinear filtering would mix them.
bool Touch(const UiAtlasRegion& a, const UiAtlasRegion& b) {
    // A region at x 1 that is 10 wide covers texels 1 to 10. One starting at 11 touches it (11 <
    // 12), one starting at 12 does not.
    return a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
           b.y < a.y + a.height + 1;
}

TEST(UiAtlas, PacksRegionsWithoutTouchingEachOther) {
    UiAtlas atlas(128);
    std::vector<UiAtlasRegion> regions;
    for (int size : {10, 20, 5, 30, 12, 12, 25, 40, 3}) {
        const auto region = atlas.Allocate(size, size);
        ASSERT_TRUE(region) << "size " << size;
        EXPECT_GE(region->x, 1);
        EXPECT_GE(region->y, 1);
        EXPECT_LE(region->x + region->width, 127);
        EXPECT_LE(region->y + region->height, 127);
        for (const UiAtlasRegion& other : regions) {
            EXPECT_FALSE(Touch(*region, other));
        }
        regions.push_back(*region);
    }
}

TEST(UiAtlas, RefusesRegionsThatDoNotFit) {
    UiAtlas atlas(64);
    // 63 texels plus one of padding on either side would need 65.
    EXPECT_FALSE(atlas.Allocate(63, 4)) << "no room for the padding";
    EXPECT_FALSE(atlas.Allocate(0, 4));
    EXPECT_TRUE(atlas.Allocate(40, 40));
    EXPECT_FALSE(atlas.Allocate(40, 40)) << "no room beside it nor below it";
    const auto small = atlas.Allocate(10, 10);
    ASSERT_TRUE(small);
    // The 40 wide region opened the first row, so y 1 means the small one still joined it.
    EXPECT_EQ(small->y, 1) << "a refused region does not give up the rest of the row";
}

TEST(UiAtlas, WritesRowsTopFirstAndUvPointsBottomUp) {
    UiAtlas atlas(32);
    const UiAtlasRegion region = *atlas.Allocate(2, 2);
    const std::uint64_t before = atlas.Version();
    // Four RGBA pixels, row by row. All channels of a pixel hold the same value, so one byte
    // identifies it.
    const std::vector<std::uint8_t> pixels{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    atlas.Write(region, pixels);
    EXPECT_GT(atlas.Version(), before);
    const auto at = [&](int x, int y) { return atlas.Pixels()[(y * 32 + x) * 4]; };
    EXPECT_EQ(at(region.x, region.y), 1);
    EXPECT_EQ(at(region.x + 1, region.y + 1), 4);

    const Rect uv = atlas.UvOf(region);
    // Rows are stored top first, so the bottom edge has the larger y and the height is negative.
    EXPECT_FLOAT_EQ(uv.y, static_cast<float>(region.y + 2) / 32.0f) << "bottom row at uv.Min";
    EXPECT_FLOAT_EQ(uv.height, -2.0f / 32.0f);
    EXPECT_FLOAT_EQ(uv.x, static_cast<float>(region.x) / 32.0f);
}

TEST(UiAtlas, WhiteUvSamplesOpaqueWhite) {
    UiAtlas atlas(32);
    const Rect white = atlas.WhiteUv();
    EXPECT_EQ(white.width, 0.0f);
    // Bilinear filtering reads the four texels around the sample point: all must be white.
    const int x = static_cast<int>(white.x * 32.0f - 0.5f);
    // Texel centres lie at half coordinates: a sample at 2.0 blends texels 1 and 2, and taking off
    // 0.5 finds the first of them.
    const int y = static_cast<int>(white.y * 32.0f - 0.5f);
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_EQ(atlas.Pixels()[((y + dy) * 32 + x + dx) * 4 + channel], 255);
            }
        }
    }
}

}  // namespace
}  // namespace engine
