#pragma once
// UiFont: a TrueType font for UI labels, rasterised with stb_truetype into the UI atlas at a
// few fixed pixel sizes.
//
//   std::unique_ptr<UiFont> font = UiFont::Load(*UiFont::FindDefault());
//   const UiGlyphSet* glyphs = font->GlyphsFor(42.0f, atlas);   // bakes the 48 px set once
//
// Font size means the em size in pixels. Text of any size is drawn from the smallest baked
// size not below it (12, 16, 20, 24, 32, 40, 48, 64, 80, 96 or 128 px; larger text scales the
// 128 px set up), baked into the atlas the first time it is asked for, so only the sizes in use
// take atlas space. Each set holds printable ASCII, Latin-1 and a few typographic signs
// (dashes, curly quotes, bullet, ellipsis, euro); other code points draw as '?'.
//
// FindDefault looks for Comfortaa Bold (fonts-comfortaa), then DejaVu Sans Bold and DejaVu Sans
// (fonts-dejavu-core), where Debian puts them, with one warning when it falls back. Load logs one
// error line and answers null when the file is missing or not a font; the renderer then draws no
// text. Traps: no kerning, no shaping; a set that does not fit the atlas is baked partly (glyphs
// that found no room draw nothing) with one error line; stb_truetype trusts the font file, so load
// installed fonts, never downloaded ones.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiGlyphSet.h"

namespace engine {

class UiFont {
public:
    static std::unique_ptr<UiFont> Load(const std::filesystem::path& file);
    static std::optional<std::filesystem::path> FindDefault();
    // The first candidate that is a file, with one warning when that is not the first.
    static std::optional<std::filesystem::path> FindFirst(
        std::span<const std::filesystem::path> candidates);
    // The pixel size of the set that text of `pixelSize` is drawn from.
    static float BakedSizeFor(float pixelSize);

    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    const UiGlyphSet& GlyphsFor(float pixelSize, UiAtlas& atlas);
    const std::filesystem::path& File() const { return _file; }

private:
    struct Face;
    UiFont(std::filesystem::path file, std::unique_ptr<Face> face);
    UiGlyphSet Bake(float pixelSize, UiAtlas& atlas);
    bool BakeGlyph(char32_t codePoint, float scale, UiAtlas& atlas, UiGlyphSet& set);

    std::filesystem::path _file;
    std::unique_ptr<Face> _face;
    std::vector<std::unique_ptr<UiGlyphSet>> _sets;
    std::vector<std::uint8_t> _scratch;
};

}  // namespace engine
