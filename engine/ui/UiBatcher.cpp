/*
 * Walks the draw list back to front and appends the quads of images and labels to one mesh. Build
 * clears the mesh, lets AddImage or AddLabel add an item's vertices, then turns and clips just
 * those. Sprites and glyphs may be baked into the shared atlas on the way, so its upload has to
 * follow Build. TextWidth uses the same layout and rich-text objects as AddLabel and overwrites
 * what they held.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

glm::vec4 DrawColor(const Graphic& graphic, const UiDrawItem& item) {
    glm::vec4 color = graphic.Color();
    color.a *= item.groupAlpha;
    return color;
}

}  // namespace

// _sprites is given _atlas, which must stay declared before it in the class so that it is
// constructed first.
UiBatcher::UiBatcher(UiSpriteRegistry sprites, std::unique_ptr<UiFont> font,
                     UiBatcherSettings settings)
    : _atlas(settings.atlasSize),
      _sprites(std::move(sprites), _atlas, settings.spritePixels),
      _font(std::move(font)) {}

void UiBatcher::Build(const World& world) {
    _drawList.Collect(world);
    _mesh.Clear();
    for (const UiDrawItem& item : _drawList.Items()) {
        const UiMesh::Mark mark = _mesh.Here();
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item);
        } else if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
            AddLabel(*label, item);
        }
        // The turn comes before the clip, because the mask's rectangle does not turn with the
        // graphic.
        if (item.turn != 0.0f) {
            _mesh.Turn(mark.vertices, item.pivot, item.turn);
        }
        if (item.clipped) {
            _mesh.ClipSince(mark, item.clip);
        }
    }
}

void UiBatcher::AddImage(const Image& image, const UiDrawItem& item) {
    const UiBakedSprite sprite = _sprites.Get(image.SpriteId());
    const glm::vec4 color = DrawColor(image, item);
    if (sprite.slice > 0.0f && image.FillAmount() >= 1.0f) {
        // A slice of 0.25 on a 128 pixel cell at 1.5 pixels per unit gives a border of 48 pixels.
        const float border =
            sprite.slice * static_cast<float>(_sprites.CellPixels()) * item.pixelsPerUnit;
        _mesh.AddSliced(item.screenRect, sprite.uv, color, border, sprite.slice);
        return;
    }
    _mesh.AddImage(item.screenRect, sprite.uv, color, image.GetFillMethod(), image.FillAmount());
}

float UiBatcher::TextWidth(std::string_view text, float pixelSize, bool richText) {
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!_font || text.empty() || !(pixelSize > 0.0f)) {
        return 0.0f;
    }
    if (richText) {
        _rich.Parse(text);
        text = _rich.Text();
    }
    // A box no line reaches, so nothing wraps.
    constexpr float kUnbounded = 1.0e6f;
    _layout.Layout(_font->GlyphsFor(pixelSize, _atlas), text, pixelSize,
                   {0.0f, 0.0f, kUnbounded, kUnbounded}, TextAnchor::MiddleLeft);
    return _layout.Width();
}

void UiBatcher::AddLabel(const Label& label, const UiDrawItem& item) {
    const float pixelSize = label.FontSize() * item.pixelsPerUnit;
    if (!_font || label.Text().empty() || !(pixelSize > 0.0f)) {
        return;
    }
    const UiGlyphSet& glyphs = _font->GlyphsFor(pixelSize, _atlas);
    std::string_view text = label.Text();
    if (label.RichText()) {
        _rich.Parse(text);
        text = _rich.Text();
    }
    // The glyph set may be baked at another size (30 pixels gets the 32 one), so the layout is
    // also told the wanted size.
    _layout.Layout(glyphs, text, pixelSize, item.screenRect, label.Alignment());
    const glm::vec4 color = DrawColor(label, item);
    glm::vec4 shadow = label.ShadowColor();
    shadow.a *= color.a;
    if (shadow.a > 0.0f) {
        // At 50 pixels the shadow lies 2 pixels to the right and 3.5 below, as screen y grows
        // upward.
        const glm::vec2 offset = glm::vec2(0.04f, -0.07f) * pixelSize;
        // All shadows go in before the first glyph, so none of them darkens a neighbouring letter.
        for (const UiPlacedGlyph& glyph : _layout.Glyphs()) {
            Rect rect = glyph.rect;
            rect.x += offset.x;
            rect.y += offset.y;
            _mesh.AddQuad(rect, glyph.uv, shadow);
        }
    }
    if (label.RichText()) {
        AddRichGlyphs(color);
        return;
    }
    for (const UiPlacedGlyph& glyph : _layout.Glyphs()) {
        _mesh.AddQuad(glyph.rect, glyph.uv, color);
    }
}

// Glyphs come in text order and runs are sorted, so one pass pairs them.
void UiBatcher::AddRichGlyphs(glm::vec4 color) {
    const std::vector<UiTextRun>& runs = _rich.Runs();
    auto run = runs.begin();
    for (const UiPlacedGlyph& glyph : _layout.Glyphs()) {
        // A run's end is exclusive: one from 2 to 5 colours indices 2, 3 and 4 and is passed over
        // at 5. The iterator never goes back, which relies on the glyphs' order.
        while (run != runs.end() && run->end <= glyph.index) {
            ++run;
        }
        const bool inRun = run != runs.end() && run->begin <= glyph.index;
        const glm::vec4 glyphColor =
            inRun ? glm::vec4(glm::vec3(run->color), run->color.a * color.a) : color;
        _mesh.AddQuad(glyph.rect, glyph.uv, glyphColor);
    }
}

}  // namespace engine
