/*
 * Checks how UiSpriteSheet maps sprite ids to rectangles in an atlas. A known recipe is baked on
 * first request and then reused; an unknown id gets a shared fallback picture, and an empty id or
 * a full atlas gives the white block. The version of the atlas tells whether a request has painted
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UiSpriteSheet.h"

namespace engine {
namespace {

UiSpriteRegistry OneCoin() {
    UiSpriteRegistry registry;
    registry.Add("coin", {{{.shape = UiShape::Circle, .color = {1, 0.8f, 0, 1}}}});
    return registry;
}

TEST(UiSpriteSheet, BakesEachRecipeOnce) {
    UiAtlas atlas(256);
    UiSpriteSheet sheet(OneCoin(), atlas, 32);
    const Rect coin = sheet.Get("coin").uv;
    // Read after the first request, so that bake is already included and any further one would
    // show.
    const std::uint64_t version = atlas.Version();
    EXPECT_NE(coin, atlas.WhiteUv());
    EXPECT_EQ(sheet.Get("coin").uv, coin);
    EXPECT_EQ(sheet.Get("icons/rewards/coin").uv, coin) << "an asset path of the same recipe";
    EXPECT_EQ(atlas.Version(), version) << "nothing baked a second time";
}

TEST(UiSpriteSheet, EmptyIdIsThePlainWhiteBlock) {
    UiAtlas atlas(64);
    UiSpriteSheet sheet(OneCoin(), atlas, 32);
    const std::uint64_t version = atlas.Version();
    EXPECT_EQ(sheet.Get("").uv, atlas.WhiteUv());
    EXPECT_EQ(atlas.Version(), version);
}

TEST(UiSpriteSheet, UnknownIdsShareTheFallbackAndWarnOncePerId) {
    UiAtlas atlas(256);
    UiSpriteSheet sheet(OneCoin(), atlas, 32);
    LogCapture capture;
    const Rect a = sheet.Get("mystery").uv;
    const Rect b = sheet.Get("other").uv;
    // This repeat must not warn again: three requests, two ids, two warnings.
    sheet.Get("mystery").uv;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, atlas.WhiteUv());
    ASSERT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Sprite 'mystery' has no recipe in the UI sprite table; it "
                                 "draws as a plain rounded square"));
}

TEST(UiSpriteSheet, AFullAtlasDrawsPlainRectanglesWithOneErrorPerSprite) {
    UiAtlas atlas(40);  // room for the white block and one 32 px cell
    UiSpriteRegistry registry = OneCoin();
    registry.Add("star", {{{.shape = UiShape::Star}}});
    UiSpriteSheet sheet(std::move(registry), atlas, 32);
    LogCapture capture;
    // The order matters: coin takes the only free cell, so star is the one that finds no room.
    EXPECT_NE(sheet.Get("coin").uv, atlas.WhiteUv());
    EXPECT_EQ(sheet.Get("star").uv, atlas.WhiteUv());
    // The second request fails the same way but adds no error.
    EXPECT_EQ(sheet.Get("star").uv, atlas.WhiteUv());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
