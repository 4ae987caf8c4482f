#pragma once
// UiGlyphSet: the glyphs of one font baked at one pixel size into the UI atlas, with the
// metrics text layout needs. UiFont makes them; UiTextLayout reads them, and tests build small
// ones by hand.
//
// All values are pixels at `pixelSize`, y up: ascent above the baseline (positive), descent
// below it (negative), a glyph's offset from the pen on the baseline to its bitmap's
// bottom-left corner. Find answers the glyph for a code point, or the '?' glyph for one the
// set lacks, or null when even that is missing.
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

struct UiGlyph {
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    float advance = 0.0f;
    Rect uv;
};

struct UiGlyphSet {
    float pixelSize = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    std::unordered_map<char32_t, UiGlyph> glyphs;

    float LineHeight() const { return ascent - descent + lineGap; }
    const UiGlyph* Find(char32_t codePoint) const {
        auto found = glyphs.find(codePoint);
        if (found == glyphs.end()) {
            found = glyphs.find(U'?');
        }
        return found != glyphs.end() ? &found->second : nullptr;
    }
};

}  // namespace engine
