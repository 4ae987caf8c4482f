#pragma once
// RasterizeUiSprite: paints a procedural sprite recipe (UiSpriteRegistry) into a square of
// premultiplied RGBA pixels, top row first, ready for UiAtlas::Write.
//
//   std::vector<std::uint8_t> pixels;
//   RasterizeUiSprite(*registry.Find("coin"), 128, pixels);
//
// Each layer is a signed distance to its shape, turned into one pixel of anti-aliased edge,
// and layers are composited in order (later on top). Pixels no layer covers stay transparent
// black, so the sprite's edge filters cleanly in the atlas.
#include <cstdint>
#include <vector>

#include "engine/ui/UiSpriteRegistry.h"

namespace engine {

// Fills `rgba` (resized to size × size × 4) with the recipe painted at `size` pixels square.
void RasterizeUiSprite(const UiSpriteRecipe& recipe, int size, std::vector<std::uint8_t>& rgba);

}  // namespace engine
