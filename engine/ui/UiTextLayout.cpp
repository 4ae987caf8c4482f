/*
 * Turns text into glyph rectangles in three passes that depend on each other: Decode fills the
 * code points, BreakLines cuts them into index ranges with widths, and Place walks those ranges
 * with a pen. Layout sets the glyph set and scale before them, since measuring and placing read
 * both.
 */
#include "engine/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

void UiTextLayout::Decode(std::string_view text) {
    _codePoints.clear();
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char decoded = DecodeUtf8(text, i);
        _codePoints.push_back(decoded.codePoint);
        i += decoded.length;
    }
}

float UiTextLayout::Advance(std::size_t index) const {
    const UiGlyph* glyph = _glyphs->Find(_codePoints[index]);
    // A missing glyph has no width here and does not move the pen in Place, so measured and drawn
    // widths agree.
    return glyph ? glyph->advance * _scale : 0.0f;
}

float UiTextLayout::Measure(std::size_t begin, std::size_t end) const {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += Advance(i);
    }
    return width;
}

void UiTextLayout::BreakLines(float maxWidth) {
    _lines.clear();
    std::size_t begin = 0;
    // Runs one step past the last code point to close the final paragraph. Empty text therefore
    // still gives one empty line, which Place relies on when it computes size() - 1.
    for (std::size_t i = 0; i <= _codePoints.size(); ++i) {
        if (i == _codePoints.size() || _codePoints[i] == U'\n') {
            BreakParagraph(begin, i, maxWidth);
            begin = i + 1;
        }
    }
}

void UiTextLayout::BreakParagraph(std::size_t begin, std::size_t end, float maxWidth) {
    constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);
    // Some slack so text measured to exactly fit its box does not wrap on rounding.
    const float limit = maxWidth + 0.01f;
    std::size_t space = kNoBreak;
    float widthBeforeSpace = 0.0f;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const float advance = Advance(i);
        if (_codePoints[i] == U' ') {
            space = i;
            // Leaves the space out of the line's width, so it does not shift centred or
            // right-aligned text.
            widthBeforeSpace = width;
        } else if (space != kNoBreak && width + advance > limit) {
            _lines.push_back({begin, space, widthBeforeSpace});
            begin = space + 1;
            // Code points since the space move to the new line and are measured again. With
            // advances of 10 and a limit near 45, "aa bbb" breaks at the second b: the first line
            // is 20 wide and the new one starts at 10.
            width = Measure(begin, i);
            space = kNoBreak;
        }
        width += advance;
    }
    _lines.push_back({begin, end, width});
}

void UiTextLayout::Place(const Rect& box, TextAnchor alignment) {
    _placed.clear();
    const glm::vec2 anchor = AnchorPoint(alignment);
    const float ascent = _glyphs->ascent * _scale;
    const float lineHeight = _glyphs->LineHeight() * _scale;
    const float blockHeight = (_glyphs->ascent - _glyphs->descent) * _scale +
                              lineHeight * static_cast<float>(_lines.size() - 1);
    // Y runs up. With box.y 0, height 100, a block of 40 and anchor.y 0.5, the top is 50 + 20 =
    // 70, so the block spans 30 to 70.
    const float blockTop = box.y + anchor.y * box.height + (1.0f - anchor.y) * blockHeight;
    const float firstBaseline = std::round(blockTop - ascent);
    for (std::size_t row = 0; row < _lines.size(); ++row) {
        const Line& line = _lines[row];
        const float baseline = firstBaseline - lineHeight * static_cast<float>(row);
        float pen = std::round(box.x + anchor.x * (box.width - line.width));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const UiGlyph* glyph = _glyphs->Find(_codePoints[i]);
            if (!glyph) {
                continue;
            }
            // A glyph without area, such as a space, gets no rectangle but still advances the pen.
            if (glyph->size.x > 0.0f && glyph->size.y > 0.0f) {
                const glm::vec2 origin = glm::vec2(pen, baseline) + glyph->offset * _scale;
                const glm::vec2 size = glyph->size * _scale;
                _placed.push_back({{origin.x, origin.y, size.x, size.y}, glyph->uv, i});
            }
            pen += glyph->advance * _scale;
        }
    }
}

void UiTextLayout::Layout(const UiGlyphSet& glyphs, std::string_view text, float pixelSize,
                          const Rect& box, TextAnchor alignment) {
    // Read only while this call runs; the results hold copies of what they need.
    _glyphs = &glyphs;
    _scale = glyphs.pixelSize > 0.0f ? pixelSize / glyphs.pixelSize : 0.0f;
    Decode(text);
    BreakLines(box.width);
    Place(box, alignment);
}

float UiTextLayout::Width() const {
    float widest = 0.0f;
    for (const Line& line : _lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

}  // namespace engine
