/*
 * Checks how fonts are found, loaded and turned into glyphs in an atlas. Text sizes are rounded up
 * to a few baked sizes, and each baked size is put in the atlas once and then reused. Tests of
 * real glyphs share a fixture that loads the default font or skips, while those of file handling
 * make their own files in a temporary folder and count log messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiFont.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Each test gets a new font and an empty atlas, so no glyph set baked by one test is found by
// another.
class UiFontTest : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> file = UiFont::FindDefault();
        if (!file) {
            GTEST_SKIP() << "no DejaVu font installed (Debian package fonts-dejavu-core)";
        }
        font = UiFont::Load(*file);
        // A font that was found but does not load is a failure, not a reason to skip.
        ASSERT_NE(font, nullptr);
    }

    UiAtlas atlas{1024};
    std::unique_ptr<UiFont> font;
};

TEST_F(UiFontTest, BakesEachSizeOnceIntoTheAtlas) {
    const UiGlyphSet& small = font->GlyphsFor(30.0f, atlas);
    const std::uint64_t version = atlas.Version();
    EXPECT_EQ(small.pixelSize, 32.0f);
    // 30 is baked as 32, so asking for 32 must give the very same set. Comparing addresses proves
    // that it was reused, and the unchanged version that nothing was written.
    EXPECT_EQ(&font->GlyphsFor(32.0f, atlas), &small);
    EXPECT_EQ(atlas.Version(), version);
    // One above 32 already moves on to the next size, 40.
    const UiGlyphSet& large = font->GlyphsFor(33.0f, atlas);
    EXPECT_EQ(large.pixelSize, 40.0f);
    EXPECT_GT(atlas.Version(), version);
}

TEST_F(UiFontTest, GivesMetricsThatScaleWithTheSize) {
    const UiGlyphSet& glyphs = font->GlyphsFor(48.0f, atlas);
    EXPECT_GT(glyphs.ascent, 30.0f);
    EXPECT_LT(glyphs.descent, 0.0f);
    const UiGlyph* m = glyphs.Find(U'M');
    const UiGlyph* i = glyphs.Find(U'i');
    const UiGlyph* space = glyphs.Find(U' ');
    ASSERT_TRUE(m && i && space);
    EXPECT_GT(m->advance, i->advance) << "a proportional font";
    EXPECT_GT(m->size.y, 30.0f);
    EXPECT_EQ(m->offset.y, 0.0f) << "capitals stand on the baseline";
    // A space has no bitmap to draw but still moves the pen forward.
    EXPECT_EQ(space->size, glm::vec2(0.0f));
    EXPECT_GT(space->advance, 0.0f);
    const UiGlyph* g = glyphs.Find(U'g');
    ASSERT_NE(g, nullptr);
    EXPECT_LT(g->offset.y, 0.0f) << "descenders reach below it";
    EXPECT_LT(g->uv.height, 0.0f) << "glyph bitmaps are stored top row first";
}

TEST_F(UiFontTest, CoversLatinSignsAndFallsBackToQuestionMarks) {
    const UiGlyphSet& glyphs = font->GlyphsFor(24.0f, atlas);
    const UiGlyph* question = glyphs.Find(U'?');
    // A character the font set lacks yields the question mark's own glyph, so comparing pointers
    // tells a real glyph from the fallback.
    for (char32_t c : {U'é', U'ß', U'€', U'…', U'’'}) {
        EXPECT_NE(glyphs.Find(c), question) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(glyphs.Find(U'\u4E2D'), question);
}

TEST_F(UiFontTest, ChoosesTheSmallestBakedSizeNotBelowTheText) {
    // Sizes below the smallest, 12, take 12, and those above the largest, 128, take 128 and are
    // enlarged. In between they round up: 12.5 gives 16.
    const std::vector<std::pair<float, float>> cases{{1, 12},  {12, 12},   {12.5f, 16},
                                                     {36, 40}, {100, 128}, {400, 128}};
    for (const auto& [asked, baked] : cases) {
        EXPECT_EQ(UiFont::BakedSizeFor(asked), baked) << asked;
    }
}

TEST(UiFont, MissingOrBrokenFilesLogOneErrorAndLoadNothing) {
    TempFolder folder;
    const std::filesystem::path junk = folder.Path() / "junk.ttf";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the font is loaded.
    std::ofstream(junk) << "this is not a font, not even close";
    LogCapture capture;
    EXPECT_EQ(UiFont::Load(folder.Path() / "missing.ttf"), nullptr);
    EXPECT_EQ(UiFont::Load(junk), nullptr);
    EXPECT_EQ(UiFont::Load(folder.Path()), nullptr) << "a folder";
    // One error for each of the three failed loads.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST(UiFont, FindsTheFirstFontPresentAndWarnsOnlyWhenFallingBack) {
    TempFolder folder;
    const std::filesystem::path first = folder.Path() / "first.ttf";
    const std::filesystem::path second = folder.Path() / "second.ttf";
    const std::filesystem::path missing = folder.Path() / "missing.ttf";
    // The contents do not matter here: the search looks only for a file and does not load it.
    std::ofstream(first) << "font";
    std::ofstream(second) << "font";
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> candidates;
        std::optional<std::filesystem::path> found;
        std::size_t warnings;
    };
    // A warning is due only when a later candidate is chosen. Finding nothing is reported by the
    // empty result alone.
    const std::vector<Case> cases = {
        {"the preferred font", {first, second}, first, 0},
        {"a fallback", {missing, second}, second, 1},
        {"a folder is no font", {folder.Path(), second}, second, 1},
        {"nothing installed", {missing, folder.Path()}, std::nullopt, 0},
        {"no candidates", {}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case, so that the count starts at zero again.
        LogCapture capture;
        EXPECT_EQ(UiFont::FindFirst(c.candidates), c.found);
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings);
    }
}

}  // namespace
}  // namespace engine
