/*
 * Checks the geometry of the UI mesh: quads, partly filled images, nine-slices and clipping.
 * Shapes are appended to one vertex and one index list, so later shapes follow earlier ones, and a
 * mark taken between them limits clipping to what was added since. Nearly all tests use the same
 * rectangle and uv region, with expected values worked out by hand from those. Parameterized tests
 * run one check over a table of named or numbered cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

// Spans x 100 to 180 and y 200 to 240, with its centre at (140, 220).
const Rect kRect{100, 200, 80, 40};
// The negative height makes v fall from 0.5 at the bottom edge to 0.25 at the top.
const Rect kUv{0.25f, 0.5f, 0.25f, -0.25f};  // a region stored top row first

// The mesh's corner positions and uvs, bottom-left first, counter-clockwise.
struct Corners {
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> uvs;
};

Corners CornersOf(const UiMesh& mesh) {
    Corners corners;
    for (const UiVertex& vertex : mesh.Vertices()) {
        corners.positions.push_back(vertex.position);
        corners.uvs.push_back(vertex.uv);
    }
    return corners;
}

// One straight or full fill with the quad it should leave; the name becomes part of the test's
// name.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    Rect expectedRect;
    Rect expectedUv;
};

class UiMeshFill : public testing::TestWithParam<FillCase> {};

TEST_P(UiMeshFill, CutsRectangleAndUvByTheSameShare) {
    const FillCase& c = GetParam();
    UiMesh mesh;
    mesh.AddImage(kRect, kUv, glm::vec4(1.0f), c.method, c.amount);
    const Corners corners = CornersOf(mesh);
    ASSERT_EQ(corners.positions.size(), 4u);
    EXPECT_EQ(mesh.Indices().size(), 6u);
    const glm::vec2 r0 = c.expectedRect.Min();
    const glm::vec2 r1 = c.expectedRect.Max();
    const glm::vec2 u0 = c.expectedUv.Min();
    const glm::vec2 u1 = c.expectedUv.Max();
    // Vertex order matters here, as the fixed indices build the two triangles from it.
    EXPECT_EQ(corners.positions, (std::vector<glm::vec2>{r0, {r1.x, r0.y}, r1, {r0.x, r1.y}}));
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 expected = std::vector<glm::vec2>{u0, {u1.x, u0.y}, u1, {u0.x, u1.y}}[i];
        EXPECT_FLOAT_EQ(corners.uvs[i].x, expected.x) << "corner " << i;
        EXPECT_FLOAT_EQ(corners.uvs[i].y, expected.y) << "corner " << i;
    }
}

// A quarter of the width is 80 * 0.25 = 20, and the uv width shrinks alike to 0.0625. Half the
// height is 20, with uv height -0.125. Cutting both by the same share keeps the sprite from being
// squeezed.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiMeshFill,
    testing::Values(FillCase{"HorizontalKeepsTheLeft",
                             FillMethod::Horizontal,
                             0.25f,
                             {100, 200, 20, 40},
                             {0.25f, 0.5f, 0.0625f, -0.25f}},
                    FillCase{"VerticalKeepsTheBottom",
                             FillMethod::Vertical,
                             0.5f,
                             {100, 200, 80, 20},
                             {0.25f, 0.5f, 0.25f, -0.125f}},
                    FillCase{"FullHorizontalIsTheWholeQuad", FillMethod::Horizontal, 1.0f, kRect,
                             kUv},
                    FillCase{"FullRadialIsAPlainQuad", FillMethod::Radial360, 1.0f, kRect, kUv},
                    FillCase{"AmountsAboveOneCountAsFull", FillMethod::Vertical, 3.0f, kRect, kUv}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct RadialCase {
    float amount;
    std::size_t vertices;  // the centre plus the fan's outer points
};

class UiMeshRadial : public testing::TestWithParam<RadialCase> {};

// The fan runs clockwise from the top centre, adding a point at each corner it passes and one
// where it ends.
TEST_P(UiMeshRadial, FansOutFromTheCentreThroughEveryCornerPassed) {
    UiMesh mesh;
    mesh.AddImage(kRect, kUv, glm::vec4(1.0f), FillMethod::Radial360, GetParam().amount);
    ASSERT_EQ(mesh.Vertices().size(), GetParam().vertices);
    // A fan of n vertices has n - 2 triangles, each with three indices.
    EXPECT_EQ(mesh.Indices().size(), (GetParam().vertices - 2) * 3);
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        EXPECT_EQ(mesh.Indices()[i], 0u) << "every triangle shares the centre";
    }
    EXPECT_EQ(mesh.Vertices()[0].position, kRect.Center());
    EXPECT_EQ(mesh.Vertices()[1].position, glm::vec2(140, 240)) << "starts at the top centre";
}

// Corners lie at 0.125, 0.375, 0.625 and 0.875. Ending exactly on one adds no extra point, so
// 0.125 has three vertices; 0.5 passes two corners and has five, and 0.99 passes all four and has
// seven.
INSTANTIATE_TEST_SUITE_P(Amounts, UiMeshRadial,
                         testing::Values(RadialCase{0.05f, 3}, RadialCase{0.125f, 3},
                                         RadialCase{0.2f, 4}, RadialCase{0.5f, 5},
                                         RadialCase{0.7f, 6}, RadialCase{0.99f, 7}));

struct RadialEndCase {
    float amount;
    glm::vec2 end;
};

class UiMeshRadialEnd : public testing::TestWithParam<RadialEndCase> {};

TEST_P(UiMeshRadialEnd, EndsOnTheRectangleEdgeClockwiseFromTheTop) {
    UiMesh mesh;
    mesh.AddImage(kRect, kUv, glm::vec4(1.0f), FillMethod::Radial360, GetParam().amount);
    const glm::vec2 end = mesh.Vertices().back().position;
    EXPECT_NEAR(end.x, GetParam().end.x, 1e-3f);
    EXPECT_NEAR(end.y, GetParam().end.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, UiMeshRadialEnd,
                         testing::Values(RadialEndCase{0.125f, {180, 240}},  // top-right
                                         RadialEndCase{0.25f, {180, 220}},   // right middle
                                         RadialEndCase{0.5f, {140, 200}},    // bottom middle
                                         RadialEndCase{0.75f, {100, 220}},   // left middle
                                         // by angle, as a round sprite needs: tan 22.5°
                                         RadialEndCase{0.0625f, {156.5685f, 240}}));

TEST(UiMesh, RadialUvFollowsThePositions) {
    UiMesh mesh;
    mesh.AddImage(kRect, kUv, glm::vec4(1.0f), FillMethod::Radial360, 0.25f);
    const UiVertex& end = mesh.Vertices().back();  // right middle
    // Right edge: 0.25 + 0.25 = 0.5. Half way up: 0.5 - 0.125 = 0.375.
    EXPECT_FLOAT_EQ(end.uv.x, 0.5f);
    EXPECT_FLOAT_EQ(end.uv.y, 0.375f);
}

TEST(UiMesh, DrawsNothingForAnEmptyFillOrRectangle) {
    UiMesh mesh;
    for (FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        // No fill in a full rectangle, then half a fill in one without width; neither may leave
        // stray vertices, whatever the method.
        mesh.AddImage(kRect, kUv, glm::vec4(1.0f), method, 0.0f);
        mesh.AddImage({0, 0, 0, 50}, kUv, glm::vec4(1.0f), method, 0.5f);
    }
    mesh.AddQuad({5, 5, 10, 0}, kUv, glm::vec4(1.0f));
    EXPECT_TRUE(mesh.Empty());
    EXPECT_TRUE(mesh.Vertices().empty());
}

TEST(UiMesh, PremultipliesAndClampsColours) {
    UiMesh mesh;
    mesh.AddQuad(kRect, kUv, {1.0f, 0.5f, 0.0f, 0.5f});
    mesh.AddQuad(kRect, kUv, {2.0f, -1.0f, 1.0f, 1.5f});
    // Half alpha is 127.5, rounded to 128. Green is 0.5 * 0.5 = 0.25, rounded to 64.
    EXPECT_EQ(mesh.Vertices()[0].color, glm::u8vec4(128, 64, 0, 128));
    // Out-of-range channels are brought into 0 to 1, so the result never wraps around in a byte.
    EXPECT_EQ(mesh.Vertices()[4].color, glm::u8vec4(255, 0, 255, 255));
}

TEST(UiMesh, SlicedKeepsCornersAtTheirSizeAndStretchesTheMiddle) {
    UiMesh mesh;
    // The border is 10 pixels wide on screen and a quarter of the sprite in uv; the two are
    // independent.
    mesh.AddSliced(kRect, {0, 0, 1, 1}, glm::vec4(1.0f), 10.0f, 0.25f);
    ASSERT_EQ(mesh.Vertices().size(), 16u);
    // Nine cells of two triangles each: 9 * 6 = 54.
    EXPECT_EQ(mesh.Indices().size(), 54u);
    const std::vector<float> columns{100, 110, 170, 180};
    const std::vector<float> rows{200, 210, 230, 240};
    const std::vector<float> uvSteps{0, 0.25f, 0.75f, 1};
    for (std::size_t i = 0; i < 16; ++i) {
        // Vertices run left to right within a row and rows from the bottom up, hence i % 4 for the
        // column and i / 4 for the row.
        EXPECT_EQ(mesh.Vertices()[i].position, glm::vec2(columns[i % 4], rows[i / 4])) << i;
        EXPECT_EQ(mesh.Vertices()[i].uv, glm::vec2(uvSteps[i % 4], uvSteps[i / 4])) << i;
    }
}

TEST(UiMesh, SlicedBorderShrinksToFitASmallRectangle) {
    UiMesh mesh;
    mesh.AddSliced(kRect, {0, 0, 1, 1}, glm::vec4(1.0f), 50.0f, 0.25f);
    EXPECT_EQ(mesh.Vertices()[5].position, glm::vec2(120, 220)) << "half of the 40 px height";
    // A border of 50 is cut to 20, so both inner rows meet at y 220 and the middle row has no
    // height. The columns use the same 20, which keeps the corners square.
    EXPECT_EQ(mesh.Vertices()[6].position, glm::vec2(160, 220));
}

TEST(UiMesh, IndicesOfLaterQuadsPointPastEarlierVertices) {
    UiMesh mesh;
    mesh.AddQuad(kRect, kUv, glm::vec4(1.0f));
    mesh.AddQuad(kRect, kUv, glm::vec4(1.0f));
    // The second quad's indices start at 4, the number of vertices already there.
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    mesh.Clear();
    EXPECT_TRUE(mesh.Empty());
}

// The area the mesh's triangles cover.
float Area(const UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::vec2 a = v[i[t + 1]].position - v[i[t]].position;
        const glm::vec2 b = v[i[t + 2]].position - v[i[t]].position;
        // Half the cross product of two edges. The absolute value makes winding irrelevant;
        // overlapping triangles would count twice.
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// A clip rectangle and the area of kRect that should remain inside it.
struct ClipCase {
    const char* name;
    Rect clip;
    float visibleArea;
};

class UiMeshClip : public testing::TestWithParam<ClipCase> {};

// kRect is 80 x 40 at (100, 200); a radial fill and a nine-slice cut the same way as a quad.
TEST_P(UiMeshClip, KeepsExactlyThePartInsideTheClip) {
    const ClipCase& c = GetParam();
    for (int shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(shape);
        UiMesh mesh;
        // Its area of 100 is part of the expected sum, so clipping it by mistake would show.
        mesh.AddQuad({0, 0, 10, 10}, kUv, glm::vec4(1.0f));  // before the mark: left alone
        const UiMesh::Mark mark = mesh.Here();
        if (shape == 0) {
            mesh.AddQuad(kRect, kUv, glm::vec4(1.0f));
        } else if (shape == 1) {
            // A full amount would give a plain quad, so stay just below to keep the fan. The
            // missing wedge is about 0.25 wide and 20 high, an area of 2.5, which the tolerance of
            // 3 allows for.
            mesh.AddImage(kRect, kUv, glm::vec4(1.0f), FillMethod::Radial360, 0.999f);
        } else {
            mesh.AddSliced(kRect, kUv, glm::vec4(1.0f), 10.0f, 0.25f);
        }
        mesh.ClipSince(mark, c.clip);
        EXPECT_NEAR(Area(mesh), 100.0f + c.visibleArea, 3.0f)
            << "the pie misses a sliver at the top";
        // Start after the first quad, which lies outside several of these clips.
        for (std::size_t i = 4; i < mesh.Vertices().size(); ++i) {
            EXPECT_TRUE(c.clip.Contains(mesh.Vertices()[i].position)) << "vertex " << i;
        }
    }
}

// CutAtTheTop leaves y 200 to 210 over the full width. CutOnTwoSides leaves x 120 to 180 and y 220
// to 240, or 60 * 20.
INSTANTIATE_TEST_SUITE_P(Clips, UiMeshClip,
                         testing::Values(ClipCase{"Inside", {0, 0, 1000, 1000}, 80 * 40},
                                         ClipCase{"CutAtTheTop", {0, 0, 1000, 210}, 80 * 10},
                                         ClipCase{"CutOnTwoSides", {120, 220, 1000, 1000}, 60 * 20},
                                         ClipCase{"Outside", {500, 500, 100, 100}, 0},
                                         ClipCase{"EmptyClip", {120, 220, 0, 0}, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(UiMeshClip, CutEdgeSamplesTheSpriteWhereTheEdgeCrossesIt) {
    UiMesh mesh;
    mesh.AddQuad(kRect, kUv, {1, 0, 0, 1});
    // A default mark stands for the start of the mesh, so the whole quad is clipped.
    mesh.ClipSince({}, {0, 0, 120, 1000});  // keeps the left quarter
    ASSERT_FALSE(mesh.Vertices().empty());
    for (const UiVertex& vertex : mesh.Vertices()) {
        const float share = (vertex.position.x - kRect.x) / kRect.width;
        // At the cut, x 120 is a share of 20 / 80 = 0.25, so u is 0.25 + 0.25 * 0.25 = 0.3125.
        // Merely moving the vertices without new uvs would squeeze the sprite.
        EXPECT_FLOAT_EQ(vertex.uv.x, kUv.x + share * kUv.width);
        EXPECT_EQ(vertex.color, glm::u8vec4(255, 0, 0, 255));
    }
    EXPECT_FLOAT_EQ(Area(mesh), 20.0f * 40.0f);
}

}  // namespace
}  // namespace engine
