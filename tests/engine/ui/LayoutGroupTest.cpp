/*
 * Checks where vertical and horizontal layout groups put their children, and when they do so. One
 * test runs a table of settings through an explicit rebuild and compares canvas rectangles; the
 * other nests a row in a column and then relies on a world tick alone. Rectangles are compared
 * exactly, which works because the expected values are whole numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* name;
    bool vertical;
    // Given as left, right, top, bottom.
    Padding padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth;
    bool controlHeight;
    Rect first;  // canvas rectangles of the two children
    Rect second;
};

class LayoutGroupTest : public UiFixture {};

// Canvas y grows upward, so a column starts at the container's top: with 20 of top padding the
// first child lies at 300 - 20 - 50 = 230 and the second at 230 - 5 - 80 = 145. Centred, the 130
// units of children leave 85 below them. In the shared row each child gets (400 - 20) / 2 = 190.
TEST_F(LayoutGroupTest, PlacesChildrenInSiblingOrderWithPaddingSpacingAndAlignment) {
    // A 400x300 container at the canvas origin; children of 100x50 and 60x80 with different
    // pivots, and an inactive child between them that takes no space.
    const std::vector<LayoutCase> cases = {
        {"column from the top left",
         true,
         {10, 0, 20, 0},
         5,
         TextAnchor::UpperLeft,
         false,
         false,
         {10, 230, 100, 50},
         {10, 145, 60, 80}},
        {"column in the middle",
         true,
         {},
         0,
         TextAnchor::MiddleCenter,
         false,
         false,
         {150, 165, 100, 50},
         {170, 85, 60, 80}},
        {"column with controlled width",
         true,
         {10, 10, 0, 0},
         0,
         TextAnchor::UpperLeft,
         true,
         false,
         {10, 250, 380, 50},
         {10, 170, 380, 80}},
        {"row to the lower right",
         false,
         {},
         10,
         TextAnchor::LowerRight,
         false,
         false,
         {230, 0, 100, 50},
         {340, 0, 60, 80}},
        {"row sharing the space",
         false,
         {},
         20,
         TextAnchor::UpperLeft,
         true,
         true,
         {0, 0, 190, 300},
         {210, 0, 190, 300}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& canvas = MakeCanvas("Canvas");
        RectTransform& container = MakeRect(canvas, "Container", {0, 0, 400, 300});
        LayoutGroup* group = nullptr;
        if (c.vertical) {
            group = &container.GetGameObject().AddComponent<VerticalLayoutGroup>();
        } else {
            group = &container.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        }
        group->SetPadding(c.padding);
        group->SetSpacing(c.spacing);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        RectTransform& first = MakeRect(container, "First", {0, 0, 100, 50});
        // The expected rectangles take no account of the pivot, so a group that placed pivots
        // instead of edges would put this child half its size off.
        first.SetPivot({0.5f, 0.5f});
        MakeRect(container, "Off", {0, 0, 500, 500}).GetGameObject().SetActive(false);
        RectTransform& second = MakeRect(container, "Second", {0, 0, 60, 80});

        // The canvas has no group of its own; the rebuild has to reach the container below it.
        LayoutGroup::RebuildLayoutImmediate(canvas);
        EXPECT_EQ(first.CanvasRect(), c.first);
        EXPECT_EQ(second.CanvasRect(), c.second);
        canvas.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, NestedGroupsLayOutParentsFirstAndAgainEveryFrame) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect(canvas, "Outer", {0, 0, 400, 300});
    auto& rows = outer.GetGameObject().AddComponent<VerticalLayoutGroup>();
    rows.SetChildControlWidth(true);
    RectTransform& row = MakeRect(outer, "Row", {0, 0, 100, 100});
    auto& cells = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    cells.SetChildControlWidth(true);
    RectTransform& cell = MakeRect(row, "Cell", {0, 0, 10, 10});

    LayoutGroup::RebuildLayoutImmediate(outer);
    // The row must get its width of 400 before it sizes the cell, or the cell would end up 100
    // wide. The row keeps its height and fills y 200 to 300, so the cell's top edge is at 300.
    EXPECT_EQ(cell.CanvasRect(), (Rect{0, 290, 400, 10}));

    RectTransform& added = MakeRect(row, "Added", {0, 0, 10, 10});
    // No rebuild is asked for here: the tick alone makes the two cells share the 400 units.
    world.Tick(0.1f);
    EXPECT_EQ(cell.CanvasRect(), (Rect{0, 290, 200, 10}));
    EXPECT_EQ(added.CanvasRect(), (Rect{200, 290, 200, 10}));
}

}  // namespace
}  // namespace engine
