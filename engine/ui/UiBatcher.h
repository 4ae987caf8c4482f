#pragma once
// UiBatcher: turns a world's UI (UiDrawList) into one mesh over one atlas each frame — images
// as quads or fills of their sprite, labels as glyph quads — without touching the GPU, so the
// whole frame can be checked in tests. UiRenderer uploads and draws what it builds.
//
//   UiBatcher batcher(LoadUiSprites(dataRoot), UiFont::Load(*UiFont::FindDefault()));
//   batcher.Build(world);
//   upload(batcher.Atlas().Pixels()) when batcher.Atlas().Version() changed; draw Mesh().
//
// Sprites with a nine-slice share draw sliced while fully filled; partly filled they cut like
// any other sprite. Colours are the graphic's colour with its alpha times its canvas groups' alpha.
// Graphics under a RectMask are cut to its rectangle. Label sizes are canvas units, scaled to
// pixels by the canvas's scale factor and the element's scale; a rich-text label's coloured runs
// take their run's colour, with the label's alpha. Without a font (null) labels draw
// nothing. Traps: sprites and font sizes seen for the first time are baked during Build, which then
// changes the atlas's version.
#include <memory>
#include <string_view>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRichText.h"
#include "engine/ui/UiSpriteSheet.h"
#include "engine/ui/UiTextLayout.h"

namespace engine {

class Image;
class Label;

struct UiBatcherSettings {
    int atlasSize = 2048;
    int spritePixels = UiSpriteSheet::kDefaultCellPixels;
};

class UiBatcher {
public:
    UiBatcher(UiSpriteRegistry sprites, std::unique_ptr<UiFont> font,
              UiBatcherSettings settings = {});

    void Build(const World& world);

    const UiMesh& Mesh() const { return _mesh; }
    const UiAtlas& Atlas() const { return _atlas; }
    const UiDrawList& DrawList() const { return _drawList; }
    const UiSpriteSheet& Sprites() const { return _sprites; }
    UiFont* Font() const { return _font.get(); }
    // The width in pixels of `text` on one line at `pixelSize`, as a label draws it (without its
    // markup when richText); 0 without a font. Bakes the size's glyphs into the atlas if no label
    // has yet.
    float TextWidth(std::string_view text, float pixelSize, bool richText = false);

private:
    void AddImage(const Image& image, const UiDrawItem& item);
    void AddLabel(const Label& label, const UiDrawItem& item);
    void AddRichGlyphs(glm::vec4 color);

    UiAtlas _atlas;
    UiSpriteSheet _sprites;
    std::unique_ptr<UiFont> _font;
    UiDrawList _drawList;
    UiTextLayout _layout;
    UiRichText _rich;
    UiMesh _mesh;
};

}  // namespace engine
