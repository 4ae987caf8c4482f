#pragma once
// UiTextLayout: places the glyphs of a label's text in its screen rectangle — lines broken at
// '\n' and wrapped at spaces to the rectangle's width, the block aligned by a TextAnchor.
//
//   UiTextLayout layout;                       // keep one: its buffers are reused
//   layout.Layout(glyphs, "Level 3", 36.0f, rect, TextAnchor::MiddleCenter);
//   for (const UiPlacedGlyph& g : layout.Glyphs()) mesh.AddQuad(g.rect, g.uv, color);
//
// The glyph set may be baked at another size than asked for; its metrics are scaled. Text is
// UTF-8; bytes that are not give the set's '?' glyph. Line height is the font's (ascent −
// descent + line gap); the block is ascent − descent tall plus one line height per extra line,
// and its first baseline and each line's left edge are rounded to whole pixels so text at its
// baked size stays crisp. A word longer than the width keeps its own line and overflows; text
// taller than the rectangle overflows too (centred text on both sides), nothing is clipped.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiGlyphSet.h"

namespace engine {

struct UiPlacedGlyph {
    Rect rect;
    Rect uv;
    std::size_t index = 0;  // of its code point in the text
};

class UiTextLayout {
public:
    struct Line {
        std::size_t begin = 0;  // code point range
        std::size_t end = 0;
        float width = 0.0f;
    };

    void Layout(const UiGlyphSet& glyphs, std::string_view text, float pixelSize, const Rect& box,
                TextAnchor alignment);

    const std::vector<UiPlacedGlyph>& Glyphs() const { return _placed; }
    const std::vector<Line>& Lines() const { return _lines; }
    // The widest line, in pixels.
    float Width() const;

private:
    void Decode(std::string_view text);
    void BreakLines(float maxWidth);
    void BreakParagraph(std::size_t begin, std::size_t end, float maxWidth);
    float Advance(std::size_t index) const;
    float Measure(std::size_t begin, std::size_t end) const;
    void Place(const Rect& box, TextAnchor alignment);

    const UiGlyphSet* _glyphs = nullptr;
    float _scale = 1.0f;
    std::vector<char32_t> _codePoints;
    std::vector<Line> _lines;
    std::vector<UiPlacedGlyph> _placed;
};

}  // namespace engine
