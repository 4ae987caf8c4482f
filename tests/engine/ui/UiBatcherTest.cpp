/*
 * Builds small canvases of images and labels, runs the batcher over the world and inspects the
 * mesh that comes out. Most checks rest on vertex counts, since a plain quad or a glyph takes four
 * vertices, and on vertex order, since what is drawn later lies later in the mesh. A change to a
 * component shows only after the next Build. Tests that need glyphs use a second fixture, which
 * skips them when no default font is found.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/UiBatcher.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// The coin has no border, so it is drawn as one quad or fan. The panel's second value, 0.25, is
// its border as a share of the sprite, which makes it nine-sliced.
UiSpriteRegistry Sprites() {
    UiSpriteRegistry sprites;
    sprites.Add("coin", {{{.shape = UiShape::Circle, .color = {1, 0.8f, 0, 1}}}});
    sprites.Add("panel", {{{.shape = UiShape::RoundedRect, .radius = 0.2f}}, 0.25f});
    return sprites;
}

// Gives null when no font is found, which the text fixture turns into a skip.
std::unique_ptr<UiFont> DefaultFont() {
    const std::optional<std::filesystem::path> file = UiFont::FindDefault();
    return file ? UiFont::Load(*file) : nullptr;
}

class UiBatcherTest : public UiFixture {
protected:
    Image& AddImage(const std::string& name, Rect rect) {
        return *MakeImage(canvas, name, rect).GetGameObject().GetComponent<Image>();
    }
    Label& AddLabel(const std::string& name, Rect rect, std::string text) {
        auto& label = MakeRect(canvas, name, rect).GetGameObject().AddComponent<Label>();
        label.SetText(std::move(text));
        return label;
    }
    // The bounds of the vertices from `first` on.
    static Rect Bounds(const UiMesh& mesh, std::size_t first = 0) {
        // Start beyond any coordinate used here, so the first vertex replaces both. With no vertex
        // from `first` on, the result has a negative size instead of a zero one.
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (std::size_t i = first; i < mesh.Vertices().size(); ++i) {
            low = glm::min(low, mesh.Vertices()[i].position);
            high = glm::max(high, mesh.Vertices()[i].position);
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The base class, and with it the world, is constructed before this member, so the canvas can
    // be created in its initialiser.
    RectTransform& canvas = MakeCanvas("Canvas");
};

// It shields what lies below from touches while that still shows through.
TEST_F(UiBatcherTest, ANonDrawingGraphicIsHitAndAddsNoVertices) {
    UiBatcher batcher(Sprites(), nullptr, {.atlasSize = 512, .spritePixels = 64});
    AddImage("Below", {0, 0, 200, 200});
    MakeRect(canvas, "Area", {0, 0, 100, 100}).GetGameObject().AddComponent<NonDrawingGraphic>();
    batcher.Build(world);
    // These four belong to the image below; the area itself adds none.
    EXPECT_EQ(batcher.Mesh().Vertices().size(), 4u);
    const std::vector<RaycastResult> hits = world.Module<EventSystem>().RaycastAll({50, 50});
    // Hits come topmost first, and the area is the later sibling.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.front().gameObject->Name(), "Area");
}

TEST_F(UiBatcherTest, DrawsImagesInDrawOrderWithTheirSpriteAndFill) {
    UiBatcher batcher(Sprites(), nullptr, {.atlasSize = 512, .spritePixels = 64});
    Image& back = AddImage("Back", {0, 0, 1080, 1920});
    Image& coin = AddImage("Coin", {100, 100, 200, 200});
    coin.SetSpriteId("coin");
    coin.SetFillMethod(FillMethod::Radial360);
    coin.SetFillAmount(0.5f);
    batcher.Build(world);
    const UiMesh& mesh = batcher.Mesh();
    // Four for the background quad, then five for the half-filled coin: its centre, the top
    // middle, the two right corners and the bottom middle.
    ASSERT_EQ(mesh.Vertices().size(), 4u + 5u);
    EXPECT_EQ(mesh.Vertices()[0].uv, batcher.Atlas().WhiteUv().Min()) << "no sprite: plain";
    // Skip the background's four vertices. The coin spans x 100 to 300, so its right half starts
    // at 200.
    EXPECT_EQ(Bounds(mesh, 4), (Rect{200, 100, 100, 200})) << "the right half of the coin";
    EXPECT_NE(mesh.Vertices()[4].uv, batcher.Atlas().WhiteUv().Min());
    back.SetEnabled(false);
    batcher.Build(world);
    EXPECT_EQ(batcher.Mesh().Vertices().size(), 5u) << "the mesh is rebuilt every frame";
}

TEST_F(UiBatcherTest, SlicesPanelsWhileTheyAreFullyFilled) {
    UiBatcher batcher(Sprites(), nullptr, {.atlasSize = 512, .spritePixels = 64});
    world.GetScreen().Resize(540, 960);  // scale factor 0.5
    Image& panel = AddImage("Panel", {0, 0, 800, 400});
    panel.SetSpriteId("panel");
    batcher.Build(world);
    // A nine-slice is a grid of 4 by 4 vertices.
    ASSERT_EQ(batcher.Mesh().Vertices().size(), 16u);
    // Vertex 5 is the second of the second row, the inner corner next to the bottom left.
    EXPECT_EQ(batcher.Mesh().Vertices()[5].position, glm::vec2(8, 8))
        << "0.25 of a 64 px cell is 16 canvas units, 8 pixels at this scale";
    panel.SetFillAmount(0.5f);
    batcher.Build(world);
    EXPECT_EQ(batcher.Mesh().Vertices().size(), 4u) << "a partial fill cuts the whole sprite";
}

TEST_F(UiBatcherTest, MultipliesColourAlphaByCanvasGroups) {
    UiBatcher batcher(Sprites(), nullptr);
    Image& image = AddImage("Tinted", {0, 0, 10, 10});
    image.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    canvas.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    batcher.Build(world);
    // The image's alpha 0.5 times the group's 0.5 is 0.25, or 64 of 255 after rounding. Red is
    // premultiplied by the same alpha, so it is 64 too.
    EXPECT_EQ(batcher.Mesh().Vertices()[0].color, glm::u8vec4(64, 0, 0, 64));
}

TEST_F(UiBatcherTest, TurnsAnElementsOwnDrawingAboutItsPivot) {
    UiBatcher batcher(Sprites(), nullptr);
    Image& rays = AddImage("Rays", {100, 100, 200, 100});  // pivot at its bottom-left corner
    // A quarter turn counter-clockwise about (100, 100): the 200 wide side now points up to y 300
    // and the 100 tall side points left to x 0.
    rays.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Inside the turned drawing, so that the first quad's bounds are the whole mesh's.
    RectTransform& child =
        MakeImage(*rays.GetGameObject().GetComponent<RectTransform>(), "Child", {-50, 20, 10, 10});
    batcher.Build(world);
    const UiMesh& mesh = batcher.Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    const Rect turned = Bounds(mesh, 0);
    EXPECT_NEAR(turned.x, 0.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 100.0f, 1e-3f);
    EXPECT_NEAR(turned.width, 100.0f, 1e-3f);
    EXPECT_NEAR(turned.height, 200.0f, 1e-3f);
    EXPECT_EQ(Bounds(mesh, 4), child.ScreenRect()) << "children keep their own turn";
}

TEST_F(UiBatcherTest, WithoutAFontLabelsDrawNothing) {
    UiBatcher batcher(Sprites(), nullptr);
    AddLabel("Text", {0, 0, 500, 100}, "Hello");
    AddImage("Image", {0, 0, 10, 10});
    batcher.Build(world);
    // Only the image's quad is there; the label is passed over without disturbing what follows it.
    EXPECT_EQ(batcher.Mesh().Vertices().size(), 4u);
    EXPECT_EQ(batcher.TextWidth("Hello", 36.0f), 0.0f);
}

// Adds a batcher with a real font. Tests use this pointer and not a local batcher, as the font has
// to be found before the batcher can be built.
class UiBatcherTextTest : public UiBatcherTest {
protected:
    void SetUp() override {
        std::unique_ptr<UiFont> font = DefaultFont();
        // Skipping in SetUp also keeps the test body from running, so no test meets the null
        // batcher.
        if (!font) {
            GTEST_SKIP() << "no DejaVu font installed (Debian package fonts-dejavu-core)";
        }
        batcher = std::make_unique<UiBatcher>(Sprites(), std::move(font));
    }
    std::unique_ptr<UiBatcher> batcher;
};

TEST_F(UiBatcherTextTest, LaysLabelsOutInTheirRectangleOneQuadPerVisibleGlyph) {
    Label& label = AddLabel("Price", {100, 300, 600, 200}, "12 500");
    batcher->Build(world);
    const UiMesh& mesh = batcher->Mesh();
    // Six characters, five of them digits.
    EXPECT_EQ(mesh.Vertices().size(), 5u * 4u) << "the space draws nothing";
    const Rect text = Bounds(mesh);
    // The label's rectangle is 600 by 200 at (100, 300), so its centre is (400, 400). The vertical
    // tolerance is wider, as digits need not sit in the middle of their line.
    EXPECT_NEAR(text.Center().x, 400.0f, 3.0f) << "centred by default";
    EXPECT_NEAR(text.Center().y, 400.0f, 8.0f);
    EXPECT_NEAR(text.height, 36.0f * 0.73f, 3.0f) << "digits are about 0.73 em tall";

    label.SetAlignment(TextAnchor::UpperLeft);
    batcher->Build(world);
    const Rect left = Bounds(batcher->Mesh());
    EXPECT_NEAR(left.x, 100.0f, 4.0f);
    // The rectangle's top edge is at 300 + 200 = 500, and the digits end a little below it.
    EXPECT_LT(left.Max().y, 500.0f);
    EXPECT_GT(left.Max().y, 480.0f);
}

// A panel sized to the measure holds the text a label draws, on one line however long.
TEST_F(UiBatcherTextTest, MeasuresTextOnOneLineAsALabelDrawsIt) {
    AddLabel("Name", {0, 0, 1080, 100}, "Wheat Shelf").SetAlignment(TextAnchor::MiddleLeft);
    batcher->Build(world);
    const Rect drawn = Bounds(batcher->Mesh());
    const float width = batcher->TextWidth("Wheat Shelf", 36.0f);
    // The label starts at x 0 and is aligned left, so the right edge of its drawing is its width.
    EXPECT_NEAR(width, drawn.Max().x, 3.0f);
    EXPECT_NEAR(batcher->TextWidth("Wheat Shelf", 72.0f), width * 2.0f, 4.0f);
    const float longer = batcher->TextWidth("Wheat Shelf and Corn Shelf and Bakery", 36.0f);
    // The longer text has 36 characters against 11, a little over three times as many.
    EXPECT_GT(longer, width * 3.0f) << "no wrapping";
    EXPECT_EQ(batcher->TextWidth("", 36.0f), 0.0f);
}

TEST_F(UiBatcherTextTest, ScalesFontSizeWithTheCanvas) {
    Label& label = AddLabel("Big", {0, 0, 1080, 400}, "H");
    label.SetFontSize(100.0f);
    batcher->Build(world);
    const float fullHeight = Bounds(batcher->Mesh()).height;
    world.GetScreen().Resize(540, 960);
    batcher->Build(world);
    // A 540 wide screen halves the canvas scale, and the glyphs must follow without any change to
    // the label. The tolerance leaves room for glyph bitmaps made at another size.
    EXPECT_NEAR(Bounds(batcher->Mesh()).height, fullHeight * 0.5f, 1.5f);
    EXPECT_GT(fullHeight, 65.0f) << "a capital is about three quarters of an em tall";
    EXPECT_LT(fullHeight, 85.0f);
}

TEST_F(UiBatcherTextTest, TintsGlyphsWithTheLabelColour) {
    Label& label = AddLabel("Red", {0, 0, 500, 100}, "A");
    label.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    batcher->Build(world);
    ASSERT_EQ(batcher->Mesh().Vertices().size(), 4u);
    EXPECT_EQ(batcher->Mesh().Vertices()[0].color, glm::u8vec4(255, 0, 0, 255));
}

TEST_F(UiBatcherTextTest, DrawsAShadowUnderTheTextOnlyWhenItHasAColour) {
    Label& label = AddLabel("Cash", {0, 0, 500, 100}, "A");
    label.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    label.SetShadowColor({0.0f, 0.0f, 0.0f, 0.8f});
    batcher->Build(world);
    const UiMesh& mesh = batcher->Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    // The shadow's alpha 0.8 times the label's 0.5 is 0.4, and 0.4 * 255 = 102.
    EXPECT_EQ(mesh.Vertices()[0].color, glm::u8vec4(0, 0, 0, 102)) << "fades with the text";
    const Rect shadow = Bounds(mesh, 0);
    const Rect text = Bounds(mesh, 4);
    // 0.5 * 255 = 127.5, rounded up. Vertices 0 to 3 are the shadow, 4 to 7 the text.
    EXPECT_EQ(mesh.Vertices()[4].color.a, 128) << "the text comes after, over it";
    EXPECT_GE(shadow.Max().x, text.Max().x);
    EXPECT_LT(shadow.y, text.y) << "down, as y grows upward";

    // Zero alpha is what turns the shadow off, leaving the one quad of the letter.
    label.SetShadowColor({0.0f, 0.0f, 0.0f, 0.0f});
    batcher->Build(world);
    EXPECT_EQ(batcher->Mesh().Vertices().size(), 4u);
}

// The console's hint lines colour the typed part of a command's name.
TEST_F(UiBatcherTextTest, DrawsRichTextRunsInTheirColoursWithoutTheMarkup) {
    Label& label =
        AddLabel("Hint", {0, 0, 1080, 100}, "<color=#FF0000>a</color>b<color=#00FF0080>c");
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    // Tags are read only with this set; the end of the test turns it off again to see them as
    // text.
    label.SetRichText(true);
    batcher->Build(world);
    const UiMesh& mesh = batcher->Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 3u * 4u) << "the tags draw nothing";
    // Premultiplied, with the label's alpha.
    EXPECT_EQ(mesh.Vertices()[0].color, glm::u8vec4(128, 0, 0, 128));
    // The closing tag brings back the label's white, premultiplied by its alpha 0.5.
    EXPECT_EQ(mesh.Vertices()[4].color, glm::u8vec4(128, 128, 128, 128)) << "the label's own";
    // The tag's own alpha, hex 80 or 128 of 255, is multiplied by the label's 0.5 to give 64. This
    // tag is never closed and still colours the rest of the text.
    EXPECT_EQ(mesh.Vertices()[8].color, glm::u8vec4(0, 64, 0, 64));
    EXPECT_NEAR(Bounds(mesh).Max().x, batcher->TextWidth("abc", 36.0f), 3.0f)
        << "laid out as the text without its tags";
    // The last argument makes the measure skip tags as well. The widths must match exactly, as
    // both calls measure the same three letters.
    EXPECT_EQ(batcher->TextWidth(label.Text(), 36.0f, true), batcher->TextWidth("abc", 36.0f));

    label.SetRichText(false);
    batcher->Build(world);
    // The raw text has 43 characters and no spaces, far more than the three quads drawn before.
    EXPECT_GT(batcher->Mesh().Vertices().size(), 20u * 4u) << "a plain label shows its tags";
}

}  // namespace
}  // namespace engine
