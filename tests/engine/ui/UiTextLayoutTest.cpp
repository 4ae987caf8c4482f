/*
 * Lays out text with a made-up monospaced glyph set, so that each expected width and position can
 * be worked out by hand. The fixture keeps one layout object that each call to Lay fills again.
 * The tests cover the nine anchors, line breaks and stacking, word wrap, scaling and the decoding
 * of UTF-8. Coordinates have y pointing up, so later lines have smaller y values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiTextLayout.h"

namespace engine {
namespace {

// A 10 px monospaced set: every glyph advances 10 and is an 8x8 box on the baseline; the
// space has no box. Ascent 8, descent -2, line gap 2: lines are 12 apart.
UiGlyphSet MonoGlyphs() {
    UiGlyphSet set;
    set.pixelSize = 10.0f;
    set.ascent = 8.0f;
    set.descent = -2.0f;
    set.lineGap = 2.0f;
    // The question mark is included because the layout uses it in place of characters that the set
    // lacks.
    for (char32_t c : std::u32string(U"abcdefghijklmnopqrstuvwxyz?0123456789é")) {
        set.glyphs[c] = {{1.0f, 0.0f}, {8.0f, 8.0f}, 10.0f, {}};
    }
    set.glyphs[U' '] = {{}, {}, 10.0f, {}};
    return set;
}

// The widths show where lines were broken: at 10 px per character, a width of 50 means five
// characters.
std::vector<float> LineWidths(const UiTextLayout& layout) {
    std::vector<float> widths;
    for (const UiTextLayout::Line& line : layout.Lines()) {
        widths.push_back(line.width);
    }
    return widths;
}

class UiTextLayoutTest : public testing::Test {
protected:
    // Returns the fixture's own layout, so the next call overwrites what an earlier reference
    // shows. The default box is wide enough that the short strings here do not wrap.
    const UiTextLayout& Lay(std::string_view text, Rect box = {0, 0, 1000, 100},
                            TextAnchor anchor = TextAnchor::LowerLeft, float size = 10.0f) {
        layout.Layout(glyphs, text, size, box, anchor);
        return layout;
    }

    UiGlyphSet glyphs = MonoGlyphs();
    UiTextLayout layout;
};

struct AnchorCase {
    TextAnchor anchor;
    glm::vec2 firstGlyph;  // bottom-left of the first glyph's box
};

class UiTextLayoutAlignment : public UiTextLayoutTest,
                              public testing::WithParamInterface<AnchorCase> {};

// "abc" is 30 wide; the one-line block is 10 tall (ascent 8 + descent 2), in a 100x50 box at
// (100, 200). The glyph box starts 1 px right of the pen, on the baseline.
TEST_P(UiTextLayoutAlignment, PlacesTheBlockAtTheAnchor) {
    Lay("abc", {100, 200, 100, 50}, GetParam().anchor);
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[0].rect.Min(), GetParam().firstGlyph);
    EXPECT_EQ(layout.Glyphs()[2].rect.x, GetParam().firstGlyph.x + 20.0f);
}

// For MiddleCenter, x is 100 + (100 - 30) / 2 = 135, plus the 1 px offset. The block's bottom is
// at 200 + (50 - 10) / 2 = 220, and the baseline lies 2 above it, at 222. For the upper anchors
// the baseline is 250 - 8 = 242.
INSTANTIATE_TEST_SUITE_P(Anchors, UiTextLayoutAlignment,
                         testing::Values(AnchorCase{TextAnchor::UpperLeft, {101, 242}},
                                         AnchorCase{TextAnchor::UpperCenter, {136, 242}},
                                         AnchorCase{TextAnchor::UpperRight, {171, 242}},
                                         AnchorCase{TextAnchor::MiddleLeft, {101, 222}},
                                         AnchorCase{TextAnchor::MiddleCenter, {136, 222}},
                                         AnchorCase{TextAnchor::MiddleRight, {171, 222}},
                                         AnchorCase{TextAnchor::LowerLeft, {101, 202}},
                                         AnchorCase{TextAnchor::LowerCenter, {136, 202}},
                                         AnchorCase{TextAnchor::LowerRight, {171, 202}}));

TEST_F(UiTextLayoutTest, MeasuresLinesIncludingSpaces) {
    EXPECT_EQ(Lay("ab cd").Width(), 50.0f);
    EXPECT_EQ(layout.Glyphs().size(), 4u) << "the space advances but draws nothing";
    EXPECT_EQ(Lay("").Width(), 0.0f);
    EXPECT_TRUE(layout.Glyphs().empty());
}

TEST_F(UiTextLayoutTest, BreaksAtNewlinesAndStacksLinesByLineHeight) {
    Lay("ab\ncdef\n", {0, 0, 1000, 100}, TextAnchor::UpperLeft);
    // The newline at the end opens a third line that is empty but still counted.
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{20, 40, 0}));
    EXPECT_EQ(layout.Width(), 40.0f);
    // The first baseline is the top minus the ascent, 100 - 8 = 92, and the next is 12 lower, at
    // 80. Newlines make no glyph, so index 2 is the "c".
    EXPECT_EQ(layout.Glyphs()[0].rect.y, 92.0f);
    EXPECT_EQ(layout.Glyphs()[2].rect.y, 80.0f);
}

TEST_F(UiTextLayoutTest, CentresMultiLineBlocksAsAWhole) {
    // Two lines: 10 + 12 = 22 tall, centred in 100: top at 61, first baseline at 53.
    Lay("ab\nc", {0, 0, 100, 100}, TextAnchor::MiddleCenter);
    // "ab" is 20 wide, so it starts at 40 and its box at 41. "c" is 10 wide and starts at 45, with
    // its baseline at 53 - 12 = 41.
    EXPECT_EQ(layout.Glyphs()[0].rect.Min(), glm::vec2(41, 53));
    EXPECT_EQ(layout.Glyphs()[2].rect.Min(), glm::vec2(46, 41)) << "each line centred alone";
}

TEST_F(UiTextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    Lay("aa bb cc dd", {0, 0, 55, 100});
    // The space at the break belongs to neither line, or one of them would measure 60.
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{50, 50})) << "\"aa bb\" | \"cc dd\"";
    Lay("aa bb cc", {0, 0, 50, 100});
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{50, 20})) << "an exact fit stays";
}

TEST_F(UiTextLayoutTest, KeepsAWordLongerThanTheWidthOnItsOwnLine) {
    // The long word is not split. It moves to its own line, and "c" starts a new one because no
    // room is left after it.
    Lay("a bbbbbbbb c", {0, 0, 35, 100});
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{10, 80, 10}));
    Lay("bbbbbbbb", {0, 0, 35, 100});
    EXPECT_EQ(LineWidths(layout), (std::vector<float>{80})) << "no break point: it overflows";
}

TEST_F(UiTextLayoutTest, ScalesAGlyphSetBakedAtAnotherSize) {
    Lay("ab", {0, 0, 1000, 100}, TextAnchor::LowerLeft, 20.0f);
    EXPECT_EQ(layout.Width(), 40.0f);
    // The scale is 20 / 10 = 2 and applies to each measure: the pen is at 20, the offset is 2, the
    // baseline sits 4 above the bottom, and the box is 16 wide.
    EXPECT_EQ(layout.Glyphs()[1].rect, (Rect{22, 4, 16, 16}));
}

TEST_F(UiTextLayoutTest, DecodesUtf8AndShowsUnknownOrBrokenCharactersAsQuestionMarks) {
    Lay("é");  // two bytes, one glyph
    EXPECT_EQ(layout.Width(), 10.0f);
    // In order: a valid three-byte character that the set lacks, a byte that UTF-8 does not use, a
    // lead byte with nothing after it, and a stray continuation byte between two letters. Each
    // becomes a single question mark, so the last case has three glyphs.
    const std::vector<std::string> broken{"\xE2\x82\xAC", "\xFF", "\xC3", "a\x80z"};
    const std::vector<float> widths{10, 10, 10, 30};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        EXPECT_EQ(Lay(broken[i]).Width(), widths[i]) << "case " << i;
    }
}

TEST_F(UiTextLayoutTest, SkipsCharactersWhenTheSetHasNoQuestionMark) {
    glyphs.glyphs.erase(U'?');
    // The literal is split because a "b" straight after \xFF would be read as another hex digit.
    // The bad byte adds no width, which leaves two advances.
    EXPECT_EQ(Lay("a\xFF"
                  "b")
                  .Width(),
              20.0f);
    EXPECT_EQ(layout.Glyphs().size(), 2u);
}

}  // namespace
}  // namespace engine
