#pragma once
// UiAtlas: the one RGBA texture image every UI quad samples — baked icons, font glyphs and a
// small white block for plain rectangles — kept on the CPU and uploaded by the UiRenderer when
// it changed.
//
//   UiAtlas atlas(2048);
//   std::optional<UiAtlasRegion> region = atlas.Allocate(128, 128);
//   if (region) atlas.Write(*region, pixels);     // premultiplied RGBA, top row first
//   mesh.AddQuad(rect, atlas.UvOf(*region), color);
//
// Regions are packed in rows (shelves), left to right, each with a transparent pixel of
// padding so bilinear filtering never bleeds between neighbours. Pixels are premultiplied
// RGBA8, stored top row first; UvOf turns that into the bottom-up uv rectangle UiMesh expects.
//
// Traps: nothing is ever freed; Allocate answers nullopt when the atlas is full, and callers
// fall back to WhiteUv. Version() counts writes, so an uploader compares it with the version
// it last sent instead of tracking dirty flags.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

struct UiAtlasRegion {
    int x = 0;
    int y = 0;  // row of the region's top edge
    int width = 0;
    int height = 0;
};

class UiAtlas {
public:
    explicit UiAtlas(int size = 2048);

    int Size() const { return _size; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::uint64_t Version() const { return _version; }

    std::optional<UiAtlasRegion> Allocate(int width, int height);
    // `rgba` holds width × height premultiplied pixels of the region, top row first.
    void Write(const UiAtlasRegion& region, std::span<const std::uint8_t> rgba);

    Rect UvOf(const UiAtlasRegion& region) const;
    // A uv rectangle of zero size inside an opaque white block.
    Rect WhiteUv() const { return _whiteUv; }

private:
    int _size;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    int _shelfY = 0;
    int _shelfHeight = 0;
    int _cursorX = 0;
    Rect _whiteUv;
};

}  // namespace engine
