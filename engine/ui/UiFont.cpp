/*
 * Loads a TrueType file with stb_truetype and bakes its glyphs into the UI atlas at a fixed set of
 * sizes. FindDefault picks a file among known paths, and Load reads it, returning null on failure.
 * GlyphsFor rounds a wanted size to a baked one and calls Bake the first time that size is needed.
 * A set's uvs belong to the atlas it was baked into, so later calls must pass the same atlas.
 */
#include "engine/ui/UiFont.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/FileIo.h"

// stb_truetype is compiled here with internal linkage, so no other library's copy can clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Must stay ascending, because BakedSizeFor takes the first entry that is large enough.
constexpr std::array<float, 11> kBakedSizes{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

// Both ends are included: printable ASCII, the upper part of Latin-1, and the en and em dashes.
constexpr std::array<std::pair<char32_t, char32_t>, 3> kRanges{{
    {0x20, 0x7E},
    {0xA0, 0xFF},
    {0x2013, 0x2014},
}};
// Curly quotes, bullet, ellipsis and euro sign. Keep them out of the ranges above, or a glyph
// would take atlas room twice while the set keeps only the first.
constexpr std::array<char32_t, 7> kSigns{0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};

// The rounded display face first; DejaVu is what every Debian system with our packages has.
const std::array<std::filesystem::path, 3> kDefaultFonts{
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

// stbtt_fontinfo points into the font data instead of copying it, so bytes must live as long as
// info and stay unchanged once Load has filled it in. Only the pointer to a Face is moved, which
// keeps that address valid.
struct UiFont::Face {
    std::string bytes;
    stbtt_fontinfo info{};
};

UiFont::UiFont(std::filesystem::path file, std::unique_ptr<Face> face)
    : _file(std::move(file)), _face(std::move(face)) {}

// Defined here because unique_ptr needs the complete Face to delete it.
UiFont::~UiFont() = default;

std::optional<std::filesystem::path> UiFont::FindDefault() {
    return FindFirst(kDefaultFonts);
}

std::optional<std::filesystem::path> UiFont::FindFirst(
    std::span<const std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With an error_code, a path that cannot be examined counts as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(candidate, error)) {
            continue;
        }
        // Warns only when a fallback was taken. front() exists here, since an empty list never
        // enters the loop.
        if (candidate != candidates.front()) {
            Log::Warning(
                "UI font '{}' is missing, labels use '{}'; scripts/setup.sh installs the "
                "missing font package",
                candidates.front().string(), candidate.string());
        }
        return candidate;
    }
    return std::nullopt;
}

std::unique_ptr<UiFont> UiFont::Load(const std::filesystem::path& file) {
    auto face = std::make_unique<Face>();
    try {
        std::optional<std::string> bytes = ReadFileIfExists(file);
        if (!bytes) {
            Log::Error("UI font '{}' not found; labels are not drawn", file.string());
            return nullptr;
        }
        face->bytes = std::move(*bytes);
    } catch (const FileIoError& error) {
        Log::Error("UI font not readable, labels are not drawn: {}", error.what());
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (face->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        Log::Error("UI font '{}' is not a TrueType font; labels are not drawn", file.string());
        return nullptr;
    }
    return std::unique_ptr<UiFont>(new UiFont(file, std::move(face)));
}

// Rounds up where it can: 21 gives 24, 24 stays 24, and 200 falls back to the largest, 128.
float UiFont::BakedSizeFor(float pixelSize) {
    for (float size : kBakedSizes) {
        if (size >= pixelSize) {
            return size;
        }
    }
    return kBakedSizes.back();
}

const UiGlyphSet& UiFont::GlyphsFor(float pixelSize, UiAtlas& atlas) {
    const float size = BakedSizeFor(pixelSize);
    for (const auto& set : _sets) {
        // Exact comparison of floats works because both values come from kBakedSizes.
        if (set->pixelSize == size) {
            return *set;
        }
    }
    // Each set has its own allocation, so references handed out earlier stay valid when _sets
    // grows.
    _sets.push_back(std::make_unique<UiGlyphSet>(Bake(size, atlas)));
    return *_sets.back();
}

UiGlyphSet UiFont::Bake(float pixelSize, UiAtlas& atlas) {
    // Scales the em square, not ascent to descent, to pixelSize: with 2048 units per em, 64 pixels
    // give 1/32, and an ascent of 1900 units becomes about 59.4 pixels.
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, pixelSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &lineGap);
    UiGlyphSet set;
    set.pixelSize = pixelSize;
    set.ascent = static_cast<float>(ascent) * scale;
    set.descent = static_cast<float>(descent) * scale;
    set.lineGap = static_cast<float>(lineGap) * scale;
    int lost = 0;
    for (const auto& [first, last] : kRanges) {
        for (char32_t codePoint = first; codePoint <= last; ++codePoint) {
            // Goes on after a glyph that found no room, as a smaller one may still fit; the losses
            // are reported once per set.
            lost += BakeGlyph(codePoint, scale, atlas, set) ? 0 : 1;
        }
    }
    for (char32_t codePoint : kSigns) {
        lost += BakeGlyph(codePoint, scale, atlas, set) ? 0 : 1;
    }
    if (lost > 0) {
        Log::Error(
            "UI atlas is full: {} glyphs of the {} px font set have no room and draw "
            "nothing",
            lost, pixelSize);
    }
    return set;
}

// False only when the glyph found no room in the atlas; glyphs the font lacks are skipped.
bool UiFont::BakeGlyph(char32_t codePoint, float scale, UiAtlas& atlas, UiGlyphSet& set) {
    const int glyph = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
    // Index 0 means the font has no such glyph. It stays out of the set and does not count as
    // lost.
    if (glyph == 0) {
        return true;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_face->info, glyph, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    UiGlyph baked;
    baked.advance = static_cast<float>(advance) * scale;
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A space has an empty box: it takes no atlas room but is still stored below for its advance.
    if (width > 0 && height > 0) {
        const std::optional<UiAtlasRegion> region = atlas.Allocate(width, height);
        if (!region) {
            return false;
        }
        _scratch.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_MakeGlyphBitmap(&_face->info, _scratch.data(), width, height, width, scale, scale,
                              glyph);
        std::vector<std::uint8_t> rgba(_scratch.size() * 4);
        for (std::size_t i = 0; i < _scratch.size(); ++i) {
            std::fill_n(&rgba[i * 4], 4, _scratch[i]);  // white ink, premultiplied
        }
        atlas.Write(*region, rgba);
        // stb_truetype measures the box from the baseline with y downward, so a letter reaching 3
        // pixels below it has y1 = 3 and gets the offset -3 in upward coordinates.
        baked.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        baked.size = {static_cast<float>(width), static_cast<float>(height)};
        baked.uv = atlas.UvOf(*region);
    }
    set.glyphs.emplace(codePoint, baked);
    return true;
}

}  // namespace engine
