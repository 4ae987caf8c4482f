/*
 * Packs rectangles into a square RGBA image in memory and copies pixels into them. Allocate only
 * moves the shelf cursor, Write fills a region and raises the version, and UvOf converts a region
 * to texture coordinates. The constructor takes the first region for the white block, before any
 * caller can fill the atlas.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kPadding = 1;
constexpr int kWhiteSide = 4;

}  // namespace

// The size is at least 6 pixels, the white block plus padding (4 + 2 * 1), so the first Allocate
// has a value to dereference.
UiAtlas::UiAtlas(int size)
    : _size(std::max(size, kWhiteSide + 2 * kPadding)),
      _pixels(static_cast<std::size_t>(_size) * static_cast<std::size_t>(_size) * 4, 0) {
    const UiAtlasRegion white = *Allocate(kWhiteSide, kWhiteSide);
    const std::vector<std::uint8_t> opaque(std::size_t{kWhiteSide} * kWhiteSide * 4, 255);
    Write(white, opaque);
    // The block's centre, at x = 1 + 2 = 3, keeps bilinear samples off its transparent padding.
    const float centreX = static_cast<float>(white.x) + kWhiteSide * 0.5f;
    const float centreY = static_cast<float>(white.y) + kWhiteSide * 0.5f;
    const float side = static_cast<float>(_size);
    _whiteUv = {centreX / side, centreY / side, 0.0f, 0.0f};
}

std::optional<UiAtlasRegion> UiAtlas::Allocate(int width, int height) {
    const int paddedWidth = width + 2 * kPadding;
    const int paddedHeight = height + 2 * kPadding;
    if (width <= 0 || height <= 0 || paddedWidth > _size) {
        return std::nullopt;
    }
    // Works on copies, so a request that finds no height left does not move the cursor and a lower
    // one may still fit.
    int x = _cursorX;
    int shelfY = _shelfY;
    int shelfHeight = _shelfHeight;
    if (x + paddedWidth > _size) {  // the row is full: open the next one below it
        shelfY += shelfHeight;
        shelfHeight = 0;
        x = 0;
    }
    if (shelfY + paddedHeight > _size) {
        return std::nullopt;
    }
    const UiAtlasRegion region{x + kPadding, shelfY + kPadding, width, height};
    _cursorX = x + paddedWidth;
    _shelfY = shelfY;
    _shelfHeight = std::max(shelfHeight, paddedHeight);
    return region;
}

void UiAtlas::Write(const UiAtlasRegion& region, std::span<const std::uint8_t> rgba) {
    const auto rowBytes = static_cast<std::size_t>(region.width) * 4;
    if (rgba.size() < rowBytes * static_cast<std::size_t>(region.height)) {
        Log::Error("UI atlas write of {}x{} pixels got only {} bytes; the region stays empty",
                   region.width, region.height, rgba.size());
        return;
    }
    for (int row = 0; row < region.height; ++row) {
        const auto target = (static_cast<std::size_t>(region.y + row) * _size + region.x) * 4;
        std::memcpy(&_pixels[target], &rgba[rowBytes * static_cast<std::size_t>(row)], rowBytes);
    }
    ++_version;
}

// v starts at the region's lower edge and runs back up: y = 1 and height 4 in a 2048 atlas give v
// = 5/2048 and height -4/2048.
Rect UiAtlas::UvOf(const UiAtlasRegion& region) const {
    const float side = static_cast<float>(_size);
    return {static_cast<float>(region.x) / side,
            static_cast<float>(region.y + region.height) / side,
            static_cast<float>(region.width) / side, -static_cast<float>(region.height) / side};
}

}  // namespace engine
