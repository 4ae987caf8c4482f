#pragma once
// UiSpriteSheet: the procedural sprites baked into the UI atlas, by sprite id. A sprite is
// rasterised (UiSpriteRasterizer) the first time it is asked for and kept for the atlas's life.
//
//   UiSpriteSheet sheet(LoadUiSprites(dataRoot), atlas);
//   UiBakedSprite sprite = sheet.Get(image.SpriteId());   // its atlas uv and nine-slice share
//
// An empty id is the plain white block (Image's "no sprite": a rectangle of its colour). An id
// the registry does not know draws the registry's neutral fallback square and logs one warning
// per id. When the atlas is full the sprite draws as a plain rectangle, with one error per id.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSpriteRegistry.h"

namespace engine {

struct UiBakedSprite {
    Rect uv;
    float slice = 0.0f;  // UiSpriteRecipe::slice
    bool operator==(const UiBakedSprite&) const = default;
};

class UiSpriteSheet {
public:
    static constexpr int kDefaultCellPixels = 128;

    UiSpriteSheet(UiSpriteRegistry registry, UiAtlas& atlas, int cellPixels = kDefaultCellPixels);

    UiBakedSprite Get(std::string_view spriteId);
    const UiSpriteRegistry& Registry() const { return _registry; }
    // The size of a sprite cell, in atlas pixels and in canvas units for nine-slice corners.
    int CellPixels() const { return _cellPixels; }

private:
    UiBakedSprite Bake(std::string_view spriteId);
    UiBakedSprite Paint(const UiSpriteRecipe& recipe, std::string_view spriteId);

    UiSpriteRegistry _registry;
    UiAtlas& _atlas;
    int _cellPixels;
    std::map<std::string, UiBakedSprite, std::less<>> _byId;
    std::map<const UiSpriteRecipe*, UiBakedSprite> _painted;  // ids of one recipe share its cell
    std::optional<UiBakedSprite> _fallback;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
