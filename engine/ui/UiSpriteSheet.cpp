/*
 * Resolves sprite ids to atlas areas through three caches: results by id, painted cells by recipe,
 * and one shared fallback. Get calls Bake for an id it has not seen, and Bake calls Paint only
 * when the recipe has no cell yet. The plain white result of a full atlas is cached like any
 * other, so the same id does not try again.
 */
#include "engine/ui/UiSpriteSheet.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSpriteRasterizer.h"

namespace engine {

UiSpriteSheet::UiSpriteSheet(UiSpriteRegistry registry, UiAtlas& atlas, int cellPixels)
    : _registry(std::move(registry)), _atlas(atlas), _cellPixels(cellPixels) {}

UiBakedSprite UiSpriteSheet::Get(std::string_view spriteId) {
    if (spriteId.empty()) {
        return {_atlas.WhiteUv()};
    }
    if (auto found = _byId.find(spriteId); found != _byId.end()) {
        return found->second;
    }
    const UiBakedSprite sprite = Bake(spriteId);
    _byId.emplace(std::string(spriteId), sprite);
    return sprite;
}

UiBakedSprite UiSpriteSheet::Bake(std::string_view spriteId) {
    if (const UiSpriteRecipe* recipe = _registry.Find(spriteId)) {
        // The recipe's address is the key; it stays stable because the sheet owns the registry and
        // exposes it only as const.
        auto painted = _painted.find(recipe);
        if (painted == _painted.end()) {
            painted = _painted.emplace(recipe, Paint(*recipe, spriteId)).first;
        }
        return painted->second;
    }
    Log::Warning(
        "Sprite '{}' has no recipe in the UI sprite table; it draws as a plain "
        "rounded square",
        spriteId);
    if (!_fallback) {
        _fallback = Paint(UiSpriteRegistry::Fallback(), spriteId);
    }
    return *_fallback;
}

UiBakedSprite UiSpriteSheet::Paint(const UiSpriteRecipe& recipe, std::string_view spriteId) {
    const std::optional<UiAtlasRegion> region = _atlas.Allocate(_cellPixels, _cellPixels);
    if (!region) {
        Log::Error("UI atlas is full ({0}x{0} pixels); sprite '{1}' draws as a plain rectangle",
                   _atlas.Size(), spriteId);
        return {_atlas.WhiteUv()};
    }
    // _pixels is scratch space that each paint overwrites, so it must be written to the atlas
    // before the next one.
    RasterizeUiSprite(recipe, _cellPixels, _pixels);
    _atlas.Write(*region, _pixels);
    return {_atlas.UvOf(*region), recipe.slice};
}

}  // namespace engine
